#pragma once
// The running game, and the one place the engine is put together: the engine, the physics
// world, the interface's event system and the board's picking, the sound device, the player's
// storage and the outside-service outboxes, then the game's build file and scenes (Boot). It
// turns what a driver gathers (surface size, pointer, pause) into frames. Drivers: NativeDriver
// (window), WebDriver (browser), HeadlessDriver (tests, benchmarks, the sim).
#include <cstdint>
#include <functional>
#include <memory>
#include <string>

#include "platform/app/AppGame.h"
#include "platform/app/Image.h"
#include "platform/core/Math.h"

namespace mt {

class Engine;
class Outbox;
class PhysicsWorld;
class PointerDispatcher;
class PreferencesBackend;
class SceneManager;
namespace ui {
class EventSystem;
}

// Where the player's progress, settings and outboxes are kept.
enum class AppStorage {
    Memory,      // for this run only (tests, the sim without a folder)
    DataFolder,  // files in userDataDir; memory, with one line saying why, when it cannot be used
    Browser,     // the page's localStorage; memory when the page has none
};

// What plays the game's sounds.
enum class AppAudio {
    Silent,
    Speakers,   // the default output; silent, with one line, when there is none
    Recording,  // keeps what was played for reading back (tests, the sim)
};

struct AppSettings {
    std::string assetsDir;    // the game's data: build.json, levels, sprites, sounds
    std::string userDataDir;  // the player's data folder, for AppStorage::DataFolder
    AppStorage storage = AppStorage::Memory;
    AppAudio audio = AppAudio::Silent;
    uint64_t seed = 1;        // of the game's random numbers
    Color clearColor{0, 0, 0, 1};  // every frame starts from this, under everything drawn
    int targetFrameRate = 60;
    // Optional: stand between the game and its preference store or analytics outbox (the sim
    // records what is written). Given the store or outbox chosen above; return the one to use.
    std::function<std::unique_ptr<PreferencesBackend>(std::unique_ptr<PreferencesBackend>)> wrapPreferences;
    std::function<std::unique_ptr<Outbox>(std::unique_ptr<Outbox>)> wrapAnalytics;
};

class App {
public:
    explicit App(AppSettings settings);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    Engine& engine() { return *_engine; }
    const AppSettings& settings() const { return _settings; }

    // A fresh run of the game: forgets what an earlier run in this process left, lets the game
    // read its build file and register its scenes, and opens firstScene (the boot scene, 0,
    // unless a test opens a level directly). False, with an error line naming the file, when
    // there is nothing to open.
    bool Boot(const AppGame& game, int firstScene = 0);

    // Driver side.
    void SetFramebufferSize(int width, int height);
    int framebufferWidth() const { return _width; }
    int framebufferHeight() const { return _height; }
    // Pixels, bottom-left origin. Call for every change; a press and release inside one frame
    // both reach the game.
    void SetPointer(Vector2 position, bool primaryDown);
    // Window hidden or unfocused, tab in the background: tells the game once per change.
    void SetPaused(bool paused);
    bool paused() const { return _paused; }
    // One frame of the engine: starts, pointer messages, updates, ... render, scene change.
    void Frame(float deltaTime);

    // A GL driver installs a reader of the frame being drawn (call it after Frame, before the
    // driver presents). Without one (headless) ReadFrame is false.
    using FrameReader = std::function<bool(Image&)>;
    void SetFrameReader(FrameReader reader) { _frameReader = std::move(reader); }
    bool canReadFrame() const { return static_cast<bool>(_frameReader); }
    bool ReadFrame(Image& out) const;

private:
    void OpenStorage();
    void OpenAudio();

    AppSettings _settings;
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<PhysicsWorld> _physics;  // rigid bodies and contact messages
    // The pointer's two readers, in frame order: the interface first, then picking on colliders.
    std::unique_ptr<ui::EventSystem> _interface;
    std::unique_ptr<PointerDispatcher> _picking;
    FrameReader _frameReader;
    std::string _previousAssetsDir;  // the pictures' folder before this app, given back at its end
    int _width = 1;
    int _height = 1;
    bool _paused = false;
    bool _speakersPending = false;  // AppAudio::Speakers, opened once the first frame is shown
    int _framesRun = 0;
};

}  // namespace mt
