/*
 * Keeps one looping source in step with the stored switch. Awake registers for scene loads; each
 * load after the boot scene waits a frame and then calls PreloadDataForMusic, which the toggle
 * calls directly. Awake has to run first, because it creates isOn, which both paths use.
 */
#include "audio/MusicController.h"

#include "audio/SoundExt.h"
#include "platform/core/Log.h"

mt::Ref<MusicController> MusicController::instance;

void MusicController::Awake() {
    instance = this;
    isOn = std::make_unique<PlayerStorage<bool>>(kMusicSwitchKey, defaultSoundOn);
    mt::GameObject::DontDestroyOnLoad(&gameObject());
    _sceneLoadedHandle = mt::SceneManager::Get().sceneLoaded().Add(this, &MusicController::OnSceneLoaded);
}

void MusicController::OnDestroy() {
    // Zero marks no registration, so a repeated call removes nothing.
    if (_sceneLoadedHandle) mt::SceneManager::Get().sceneLoaded().Remove(_sceneLoadedHandle);
    _sceneLoadedHandle = 0;
}

void MusicController::OnSceneLoaded(mt::Scene& scene, mt::LoadSceneMode /*mode*/) {
    if (scene.buildIndex() == 0) return;  // silent in the boot scene
    StartCoroutine(PreloadNextFrame());
}

mt::Routine MusicController::PreloadNextFrame() {
    co_await mt::NextFrame();
    PreloadDataForMusic(isOn->Value());
}

void MusicController::OnToggleMusic(bool on) {
    MusicController* self = instance.Get();
    if (!self) return;
    self->isOn->SetValue(on);
    self->PreloadDataForMusic(on);
}

bool MusicController::IsMusicOn() {
    const MusicController* self = instance.Get();
    // The tests run left to right, so a missing controller or switch gives true before Value is
    // reached.
    return !self || !self->isOn || self->isOn->Value();
}

void MusicController::PreloadDataForMusic(bool on) {
    if (!on) {
        // Off destroys the source instead of muting it; the next switch-on gets one from
        // EnsureComponent and starts the clip from its beginning.
        if (mt::AudioSource* source = musicSrc.Get()) {
            source->Stop();
            mt::GameObject::Destroy(source);
        }
        return;
    }
    mt::GameObject* holder = Music_SourceHolder.Get();
    if (!holder) {
        if (!_holderReported) mt::Log::Error("MusicController: Music_SourceHolder is not set; music plays from the controller's object");
        _holderReported = true;
        holder = &gameObject();
    }
    mt::AudioSource* source = SoundExt::EnsureComponent<mt::AudioSource>(*holder);
    musicSrc = source;
    source->SetPlayOnAwake(false);
    if (!music) return;
    // From the beginning on every level load, also when it was already playing.
    source->SetClip(music);
    source->Stop();
    source->SetLoop(true);
    source->Play();
}
