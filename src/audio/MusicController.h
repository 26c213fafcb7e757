#pragma once
// Background music: one clip looping through the levels, restarted from its beginning at every
// level load, with the player's stored music switch. Lives from the boot scene to the end of the app.
#include <memory>

#include "platform/audio/AudioClip.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "services/PlayerStorage.h"

class MusicController : public mt::Component {
public:
    static constexpr const char* kMusicSwitchKey = "_IS_GAME_MUSIC_ON";

    // Scene values.
    bool defaultSoundOn = true;
    mt::Ref<mt::GameObject> Music_SourceHolder;
    std::shared_ptr<mt::AudioClip> music;  // may be empty: then no music

    mt::Ref<mt::AudioSource> musicSrc;
    static mt::Ref<MusicController> instance;
    std::unique_ptr<PlayerStorage<bool>> isOn;

    // Stores the switch and starts or stops the music at once.
    static void OnToggleMusic(bool isOn);
    // The stored switch; on when there is no controller (nothing would stop the music).
    static bool IsMusicOn();

    void OnSceneLoaded(mt::Scene& scene, mt::LoadSceneMode mode);

    void Awake() override;
    void OnDestroy() override;

private:
    void PreloadDataForMusic(bool isOn);
    mt::Routine PreloadNextFrame();

    mt::EventHandle _sceneLoadedHandle = 0;
    bool _holderReported = false;
};
