#pragma once
// The boot scene's sound and music controllers with the game's clips.
#include <string>

namespace mt {
class Scene;
}

// Where the synthesised clips are in an assets folder.
std::string SoundFolder(const std::string& assetsDir);

// Adds "SoundController" and "MusicController" objects to the scene, each carrying its own audio
// source, with every sound name the game plays. A clip file that cannot be read is reported (one
// line naming it) and that sound stays silent.
void AddAudioControllers(mt::Scene& scene, const std::string& soundFolder);
