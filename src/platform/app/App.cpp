#include "platform/app/App.h"

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/input/PointerDispatcher.h"
#include "platform/physics/PhysicsWorld.h"
#include "platform/render/Screen.h"
#include "platform/ui/EventSystem.h"

namespace mt {
namespace {

std::string JoinPath(const std::string& dir, const char* name) {
    if (dir.empty()) return name;
    return dir.back() == '/' ? dir + name : dir + "/" + name;
}

}  // namespace

App::App(AppSettings settings)
    : _settings(std::move(settings)),
      _engine(std::make_unique<Engine>()),
      _physics(std::make_unique<PhysicsWorld>()),
      _interface(std::make_unique<ui::EventSystem>()),
      _picking(std::make_unique<PointerDispatcher>()) {
    _engine->SetTargetFrameRate(_settings.targetFrameRate);
}

App::~App() {
    // The scenes go first: OnDestroy callbacks may still read the pointer or the screen.
    _engine->scenes().UnloadAll();
    _picking.reset();
    _interface.reset();
    _physics.reset();
    _engine.reset();
    Input::Reset();
}

bool App::Boot(const SceneRegistrar& registerScenes) {
    SceneManager& scenes = _engine->scenes();
    const std::string listPath = JoinPath(_settings.assetsDir, "build.json");
    if (!scenes.LoadBuildList(listPath)) return false;
    if (scenes.sceneCountInBuildSettings() == 0) {
        Log::Error(listPath + ": \"scenes\" is empty; there is no scene to open");
        return false;
    }
    if (registerScenes) registerScenes(scenes);
    scenes.LoadSceneNow(0);
    return true;
}

void App::SetFramebufferSize(int width, int height) {
    _width = width > 0 ? width : 1;
    _height = height > 0 ? height : 1;
    Screen::SetSize(_width, _height);
}

void App::SetPointer(Vector2 position, bool primaryDown) { Input::SetPointer(position, primaryDown); }

void App::SetPaused(bool paused) {
    if (paused == _paused) return;
    _paused = paused;
    _engine->SetApplicationPaused(paused);
}

void App::Frame(float deltaTime) { _engine->Step(deltaTime); }

bool App::ReadFrame(Image& out) const { return _frameReader && _frameReader(out); }

}  // namespace mt
