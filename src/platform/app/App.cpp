#include "platform/app/App.h"

#include "platform/audio/Audio.h"
#include "platform/audio/AudioClip.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/Random.h"
#include "platform/core/SceneManager.h"
#include "platform/device/LocalServices.h"
#include "platform/input/Input.h"
#include "platform/physics/PointerDispatcher.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Camera.h"
#include "platform/render/RenderAssets.h"
#include "platform/core/Screen.h"
#include "platform/ui/EventSystem.h"

namespace mt {

App::App(AppSettings settings)
    : _settings(std::move(settings)),
      _engine(std::make_unique<Engine>()),
      _physics(std::make_unique<PhysicsWorld>()),
      _interface(std::make_unique<ui::EventSystem>()),
      _picking(std::make_unique<PointerDispatcher>(Camera::PointerRay)) {
    // Reads _settings, not the parameter, whose contents have been moved away by now.
    _engine->SetTargetFrameRate(_settings.targetFrameRate);
    Input::Reset();
    Random::Seed(_settings.seed);
    // Pictures and fonts already loaded from the same folder stay.
    _previousAssetsDir = RenderAssets::dataDir();
    // The old folder is remembered just before the switch so that the destructor can restore it.
    // An empty assetsDir keeps the current folder.
    if (!_settings.assetsDir.empty() && _previousAssetsDir != _settings.assetsDir) RenderAssets::SetDataDir(_settings.assetsDir);
    OpenStorage();
    OpenAudio();
}

App::~App() {
    // The scenes go first: OnDestroy callbacks may still read the pointer, the screen, the
    // storage or the sound device.
    _engine->scenes().UnloadAll();
    // Members are released by hand, in reverse order of construction, so that the engine goes last
    // and the shared services are reset after it.
    _picking.reset();
    _interface.reset();
    _physics.reset();
    _engine.reset();
    Input::Reset();
    Audio::SetDevice(nullptr);
    // Nothing the settings wrapped (a caller's recorder) outlives the app, nor its folder.
    LocalServices::UseMemory();
    if (RenderAssets::dataDir() != _previousAssetsDir) RenderAssets::SetDataDir(_previousAssetsDir);
}

void App::OpenStorage() {
    const LocalServices::Wrappers wrap{_settings.wrapPreferences, _settings.wrapAnalytics};
    switch (_settings.storage) {
        case AppStorage::DataFolder:
            // Without a usable folder the game still runs, keeping everything in memory (the
            // reason is logged).
            LocalServices::UseDataFolder(_settings.userDataDir, wrap);
            break;
        case AppStorage::Browser:
            LocalServices::UseBrowserStorage(wrap);
            break;
        case AppStorage::Memory:
            LocalServices::UseMemory(wrap);
            break;
    }
}

void App::OpenAudio() {
    switch (_settings.audio) {
        case AppAudio::Speakers:
            // Opened once the first frame is shown (Frame): a browser takes a tenth of a second to
            // make its audio context, which nobody hears before the first touch anyway.
            Audio::SetDevice(nullptr);
            _speakersPending = true;
            break;
        case AppAudio::Recording:
            Audio::SetDevice(std::make_unique<RecordingAudioDevice>());
            break;
        case AppAudio::Silent:
            Audio::SetDevice(nullptr);
            break;
    }
}

bool App::Boot(const AppGame& game, int firstScene) {
    SceneManager& scenes = _engine->scenes();
    // startFreshRun may be left empty, but setUpScenes is required: without it Boot returns false.
    // The reset comes first so that it cannot wipe what setUpScenes registers.
    if (game.startFreshRun) game.startFreshRun();
    if (!game.setUpScenes || !game.setUpScenes(scenes, _settings)) return false;
    if (scenes.sceneCountInBuildSettings() == 0) {
        Log::Error(_settings.assetsDir + ": the scene list is empty; there is no scene to open");
        return false;
    }
    // With three scenes the valid indexes are 0 to 2, so -1 and 3 are both refused before loading.
    if (firstScene < 0 || firstScene >= scenes.sceneCountInBuildSettings()) {
        Log::Error("scene " + std::to_string(firstScene) + " is not in the scene list");
        return false;
    }
    scenes.LoadSceneNow(firstScene);
    return true;
}

void App::SetFramebufferSize(int width, int height) {
    // Zero or negative sizes become 1, so a 0x0 surface is handled as 1x1 and a width to height
    // ratio never divides by zero.
    _width = width > 0 ? width : 1;
    _height = height > 0 ? height : 1;
    Screen::SetSize(_width, _height);
}

void App::SetPointer(Vector2 position, bool primaryDown) { Input::SetPointer(position, primaryDown); }

void App::SetPaused(bool paused) {
    // Drivers may report the same state repeatedly; only a change reaches the engine.
    if (paused == _paused) return;
    _paused = paused;
    _engine->SetApplicationPaused(paused);
}

// Work left from loading, done a little each frame from the second on, so that the first frame
// is shown without it: glyphs of the fonts' printable ASCII (about a millisecond each), and one
// Ogg clip (the music: tens of milliseconds, while the boot scene shows).
constexpr int kGlyphsPerFrame = 6;

void App::Frame(float deltaTime) {
    if (_framesRun > 0) {
        if (_speakersPending) {
            _speakersPending = false;
            Audio::OpenDefaultDevice();
        }
        RenderAssets::WarmUpFonts(kGlyphsPerFrame);
        AudioClip::DecodeWaiting(1);
    }
    ++_framesRun;
    _engine->Step(deltaTime);
}

// The reader is tested first because calling an empty std::function throws.
bool App::ReadFrame(Image& out) const { return _frameReader && _frameReader(out); }

}  // namespace mt
