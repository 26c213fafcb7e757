/*
 * Fills a scene with one object for sound effects and one for music, and gives their controllers
 * the clips from a single folder. Each object serves as its controller's own source holder.
 * Effects are stored under the names given here, while the note run is stored as an ordered set.
 */
#include "content/AudioContent.h"


#include "audio/MusicController.h"
#include "audio/SoundController.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"

namespace {

constexpr int kTouchNotes = 8;
// The page downloads the clips as Ogg Vorbis, a tenth of the WAVs' size.
#ifdef __EMSCRIPTEN__
constexpr const char* kClipExtension = ".ogg";
#else
constexpr const char* kClipExtension = ".wav";
#endif

// Takes the file name without its extension, so the callers' lists hold for both builds.
std::shared_ptr<mt::AudioClip> LoadClip(const std::string& folder, const std::string& file) {
    return mt::AudioClip::Load(folder + "/" + file + kClipExtension);
}

}  // namespace

std::string SoundFolder(const std::string& assetsDir) {
    // The empty test comes first because back() needs at least one character. "" gives "sounds",
    // and both "assets" and "assets/" give "assets/sounds".
    return assetsDir.empty() || assetsDir.back() == '/' ? assetsDir + "sounds" : assetsDir + "/sounds";
}

void AddAudioControllers(mt::Scene& scene, const std::string& soundFolder) {
    mt::GameObject* sounds = mt::GameObject::Create("SoundController", &scene);
    SoundController* sfx = sounds->AddComponent<SoundController>();
    sfx->Sound_SourceHolder = sounds;
    sfx->Sound_Entries = {
        {"merge", LoadClip(soundFolder, "merge")},
        {"level successful", LoadClip(soundFolder, "level_successful")},
        {"level fail", LoadClip(soundFolder, "level_fail")},
        {"button", LoadClip(soundFolder, "button")},
        // The win screen's stars, each a step higher.
        {"star 1", LoadClip(soundFolder, "star_1")},
        {"star 2", LoadClip(soundFolder, "star_2")},
        {"star 3", LoadClip(soundFolder, "star_3")},
    };
    // The "Touch" run rises note by note along a path.
    std::vector<std::shared_ptr<mt::AudioClip>> touch;
    // Files count from 1 and the vector from 0, so touch_1 sits at index 0 and touch_8 at 7.
    for (int i = 1; i <= kTouchNotes; ++i) touch.push_back(LoadClip(soundFolder, "touch_" + std::to_string(i)));
    sfx->soundSets = {{"Touch", std::move(touch)}};

    mt::GameObject* musicObject = mt::GameObject::Create("MusicController", &scene);
    MusicController* music = musicObject->AddComponent<MusicController>();
    music->Music_SourceHolder = musicObject;
    music->music = LoadClip(soundFolder, "music");
}
