#pragma once
// The running game: owns the engine and the pointer's routing (interface, then colliders) and
// turns what a driver gathers (surface size, pointer, pause) into frames. Drivers: NativeDriver (window), WebDriver (browser), HeadlessDriver.
#include <functional>
#include <memory>
#include <string>

#include "platform/app/Image.h"
#include "platform/core/Math.h"

namespace mt {

class Engine;
class PhysicsWorld;
class PointerDispatcher;
class SceneManager;
namespace ui {
class EventSystem;
}

struct AppSettings {
    std::string assetsDir;    // the game's data: build.json, levels, sprites, sounds
    std::string userDataDir;  // the player's data (stored preferences, outbox); empty on the web
    Color clearColor{0, 0, 0, 1};  // every frame starts from this, under everything drawn
    int targetFrameRate = 60;
};

class App {
public:
    using SceneRegistrar = std::function<void(SceneManager&)>;
    using FrameReader = std::function<bool(Image&)>;

    explicit App(AppSettings settings);
    ~App();
    App(const App&) = delete;
    App& operator=(const App&) = delete;

    Engine& engine() { return *_engine; }
    const AppSettings& settings() const { return _settings; }

    // Reads the scene list from the assets folder, lets the game register its scene builders
    // and opens scene 0. False, with an error line naming the file, when there is nothing to open.
    bool Boot(const SceneRegistrar& registerScenes);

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
    void SetFrameReader(FrameReader reader) { _frameReader = std::move(reader); }
    bool canReadFrame() const { return static_cast<bool>(_frameReader); }
    bool ReadFrame(Image& out) const;

private:
    AppSettings _settings;
    std::unique_ptr<Engine> _engine;
    std::unique_ptr<PhysicsWorld> _physics;  // rigid bodies and contact messages
    // The pointer's two readers, in frame order: the interface first, then picking on colliders.
    std::unique_ptr<ui::EventSystem> _interface;
    std::unique_ptr<PointerDispatcher> _picking;
    FrameReader _frameReader;
    int _width = 1;
    int _height = 1;
    bool _paused = false;
};

}  // namespace mt
