#pragma once
// The game's sound effects: single effects by name and sets that step through their clips, all
// on one audio source, with the player's stored sound switch. Lives from the boot scene to the
// end of the app; callers use the static operations.
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "audio/SFXEntry.h"
#include "audio/SFXSet.h"
#include "platform/audio/AudioSource.h"
#include "platform/core/Component.h"
#include "platform/core/Ref.h"
#include "platform/core/Routine.h"
#include "platform/core/SceneManager.h"
#include "services/PlayerStorage.h"

class SoundController : public mt::Component {
public:
    static constexpr const char* kSoundSwitchKey = "_IS_GAME_SOUND_ON";

    // Scene values.
    bool defaultSoundOn = true;
    mt::Ref<mt::GameObject> Sound_SourceHolder;
    std::vector<SFXEntry> Sound_Entries;
    std::vector<SFXSet> soundSets;
    float volume = 1.0f;  // 0 to 1

    static float _staticVolume;
    mt::Ref<mt::AudioSource> soundSrc;
    static mt::Ref<SoundController> instance;
    std::unique_ptr<PlayerStorage<bool>> isOn;

    static void PlaySound(std::string_view soundName);
    static void PlaySoundSetEntry(std::string_view setName);
    static void ResetSoundSet(std::string_view setName);
    static void OnToggleSound();
    static bool IsSoundOn();

    void PreloadDataForSound(bool isOn);
    void OnSceneLoaded(mt::Scene& scene, mt::LoadSceneMode mode);

    void Awake() override;
    void OnDestroy() override;

private:
    static SoundController* Live();
    static mt::AudioSource* GetSource();
    mt::Routine PreloadNextFrame();
    // One line per misconfigured name, however often it is asked for.
    void ReportOnce(const std::string& what);

    mt::EventHandle _sceneLoadedHandle = 0;
    std::vector<std::string> _reported;
};
