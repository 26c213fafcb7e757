#pragma once
// Values given on the command line, read the same way by the game, the sim and the gallery.
#include <string_view>

// Seconds of play before a picture: 0 to 3600 (every frame before it is simulated).
bool ParseSeconds(std::string_view text, double& out);
// A picture size "WIDTHxHEIGHT", each side 1 to 8192 pixels.
bool ParseSize(std::string_view text, int& width, int& height);
// A count of frames: 1 to 1000000.
bool ParseCount(std::string_view text, int& out);
// Hints each attempt at a level starts with: 0 to 999.
bool ParseHints(std::string_view text, int& out);
