#pragma once
// The commands main() dispatches to; each returns the process exit code.
#include <span>

#include "app/GameOptions.h"

// The game in a desktop window.
int RunNativeGame(const GameOptions& options);
// The game in the browser page; returns while the page keeps running it.
int RunWebGame();
// merge-trail level encode FILE | level decode CODE: level codes (docs/levels.md).
int RunLevelCommand(std::span<char*> args);
// A contact sheet of every model prefab, drawn offscreen.
int RunGallerySheet(const GameOptions& options);
