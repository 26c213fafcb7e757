/*
 * Plays one-shot effects through static calls that reach the single controller by Live. Each play
 * checks the switch, looks the name up, gets the source from GetSource, sets the volume and plays
 * the clip. Awake must come first, as it creates isOn; without a controller the calls do nothing.
 * Switching off destroys the source held in soundSrc, and GetSource adds one again when needed.
 */
#include "audio/SoundController.h"

#include <algorithm>

#include "audio/SoundExt.h"
#include "platform/core/Log.h"

float SoundController::_staticVolume = 1.0f;
mt::Ref<SoundController> SoundController::instance;

SoundController* SoundController::Live() { return instance.Get(); }

void SoundController::Awake() {
    instance = this;
    isOn = std::make_unique<PlayerStorage<bool>>(kSoundSwitchKey, defaultSoundOn);
    SoundExt::ExForEach<SFXSet>(soundSets, [](SFXSet& set) { set.currentIndex = 0; });
    mt::GameObject::DontDestroyOnLoad(&gameObject());
    _sceneLoadedHandle = mt::SceneManager::Get().sceneLoaded().Add(this, &SoundController::OnSceneLoaded);
    // The play methods read this copy, so a later change to volume alone is not heard.
    _staticVolume = volume;
}

void SoundController::OnDestroy() {
    if (_sceneLoadedHandle) mt::SceneManager::Get().sceneLoaded().Remove(_sceneLoadedHandle);
    _sceneLoadedHandle = 0;
}

void SoundController::OnSceneLoaded(mt::Scene& scene, mt::LoadSceneMode /*mode*/) {
    if (scene.buildIndex() == 0) return;  // the boot scene plays no effects
    StartCoroutine(PreloadNextFrame());
}

mt::Routine SoundController::PreloadNextFrame() {
    co_await mt::NextFrame();
    PreloadDataForSound(isOn->Value());
}

void SoundController::PreloadDataForSound(bool on) {
    if (on) {
        mt::AudioSource* source = GetSource();
        soundSrc = source;
        if (source) source->SetPlayOnAwake(false);
        return;
    }
    if (mt::AudioSource* source = soundSrc.Get()) {
        source->Stop();
        mt::GameObject::Destroy(source);
    }
}

// Gives null without a controller; the play methods have already checked for one, so they use the
// result directly.
mt::AudioSource* SoundController::GetSource() {
    SoundController* self = Live();
    if (!self) return nullptr;
    mt::GameObject* holder = self->Sound_SourceHolder.Get();
    if (!holder) {
        // Still play: carry the source on the controller itself.
        self->ReportOnce("SoundController: Sound_SourceHolder is not set; effects play from the controller's object");
        holder = &self->gameObject();
    }
    return SoundExt::EnsureComponent<mt::AudioSource>(*holder);
}

void SoundController::ReportOnce(const std::string& what) {
    // The whole text is the key: two missing names give two lines, while one name asked for ten
    // times gives one.
    if (std::find(_reported.begin(), _reported.end(), what) != _reported.end()) return;
    _reported.push_back(what);
    mt::Log::Error(what);
}

void SoundController::PlaySound(std::string_view soundName) {
    SoundController* self = Live();
    // The switch comes before the lookup, so a wrong name is reported only while sound is on.
    if (!self || !self->isOn->Value()) return;
    SFXEntry* entry = SoundExt::GetDataWithName(self->Sound_Entries, soundName);
    if (!entry || !entry->Clip()) {
        self->ReportOnce("SoundController: no clip for the sound \"" + std::string(soundName) + "\"");
        return;
    }
    mt::AudioSource* source = GetSource();
    source->SetPlayOnAwake(false);
    source->SetVolume(_staticVolume);
    source->PlayOneShot(entry->Clip());
}

void SoundController::PlaySoundSetEntry(std::string_view setName) {
    SoundController* self = Live();
    if (!self || !self->isOn->Value()) return;
    SFXSet* set = SoundExt::GetDataWithName(self->soundSets, setName);
    // An empty set is caught here because SFXSet::Play would skip it silently.
    if (!set || set->clips.empty()) {
        self->ReportOnce("SoundController: no clips for the sound set \"" + std::string(setName) + "\"");
        return;
    }
    mt::AudioSource* source = GetSource();
    source->SetPlayOnAwake(false);
    source->SetVolume(_staticVolume);
    set->Play(*source);
}

void SoundController::ResetSoundSet(std::string_view setName) {
    SoundController* self = Live();
    // With sound off the set keeps its place: one at index 2 goes on from its third clip once
    // sound is back.
    if (!self || !self->isOn->Value()) return;
    if (SFXSet* set = SoundExt::GetDataWithName(self->soundSets, setName)) {
        set->currentIndex = 0;
        return;
    }
    self->ReportOnce("SoundController: no clips for the sound set \"" + std::string(setName) + "\"");
}

void SoundController::OnToggleSound() {
    SoundController* self = Live();
    if (!self) return;
    // Read before the write, since both the stored value and the source follow from the old state.
    const bool wasOn = self->isOn->Value();
    self->isOn->SetValue(!wasOn);
    self->PreloadDataForSound(!wasOn);
}

bool SoundController::IsSoundOn() {
    SoundController* self = Live();
    // Without a controller this is false, where MusicController::IsMusicOn gives true.
    return self && self->isOn->Value();
}
