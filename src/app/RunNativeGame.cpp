#if !defined(__EMSCRIPTEN__)
#include <cstdio>
#include <memory>

#include "app/Commands.h"
#include "content/GalleryScene.h"
#include "content/GameScenes.h"
#include "content/LevelCode.h"
#include "content/LevelLink.h"
#include "level/LevelController.h"
#include "content/Palette.h"
#include "platform/app/App.h"
#include "platform/app/GlFrame.h"
#include "platform/app/AppPaths.h"
#include "platform/app/NativeDriver.h"
#include "platform/core/GameObject.h"
#include "platform/core/Engine.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Graphics.h"
#include "platform/render/gl/GlBackend.h"
#include "platform/storage/DataFolder.h"
#include "ui/HintManager.h"

namespace {

// Plays frames of 1/60 s as fast as they go, drawing none, until the game time reaches the
// moment; then draws that frame alone and writes it. A late moment costs little more than an
// early one.
int RunScreenshot(mt::App& app, mt::Graphics& graphics, const GameOptions& options) {
    constexpr float kFrame = 1.0f / 60.0f;
    while (app.engine().time() + 1e-9 < options.afterSeconds) app.Frame(kFrame);
    mt::GlFrame::Begin(app.settings().clearColor, app.framebufferWidth(), app.framebufferHeight());
    graphics.Render();
    mt::Image frame;
    const int result = app.ReadFrame(frame) && frame.WritePng(options.screenshotPath) ? 0 : 1;
    if (result == 0)
        mt::Log::Info("Wrote " + options.screenshotPath + " (" + std::to_string(frame.width) + "x" +
                      std::to_string(frame.height) + ")");
    return result;
}

// Draws and plays. The renderer and every scene end in here, while the window's GL context is
// still there to release what they drew with.
int Play(mt::App& app, mt::NativeDriver& driver, const GameOptions& options, const std::string& levelCode) {
    const bool picture = !options.screenshotPath.empty();
    mt::Graphics graphics(app.engine(), std::make_unique<mt::GlBackend>(), !picture);
    int result = 1;
    if (app.Boot(options.gallery ? GalleryScene::Game(false) : GameScenes::Shipped())) {
        if (!levelCode.empty()) LevelController::Instance().SetFirstOpen([levelCode] { LevelLink::Open(levelCode); });
        if (options.frames > 0) {
            int shown = 0;
            driver.Run([&shown, &options] {
                if (++shown == 1) {
                    std::printf("merge-trail: first frame shown\n");
                    std::fflush(stdout);
                }
                return shown < options.frames;
            });
            result = 0;
        } else if (options.screenshotPath.empty()) {
            driver.Run();
            result = 0;
        } else {
            result = RunScreenshot(app, graphics, options);
        }
    }
    app.engine().scenes().UnloadAll();
    return result;
}

}  // namespace

int RunNativeGame(const GameOptions& options) {
    // A level code opens in the custom-level slot after the boot, as a link does in the page. A
    // bad code is named, and the game goes on to the stored level.
    bool ownLevel = false;
    if (!options.levelCode.empty()) {
        LevelData level;
        std::string error;
        ownLevel = LevelCode::Decode(options.levelCode, level, error);
        if (!ownLevel) std::fprintf(stderr, "merge-trail: %s\n", error.c_str());
    }
    mt::AppSettings settings;
    settings.assetsDir = mt::AppPaths::FindAssetsDir();
    settings.userDataDir = mt::DataFolder::Resolve(options.dataDir);
    settings.storage = mt::AppStorage::DataFolder;
    settings.audio = mt::AppAudio::Speakers;  // silent when there is no output, with one line saying so
    settings.clearColor = Palette::Background;
    mt::App app(settings);
    if (options.hints >= 0) HintManager::SetHintsPerAttempt(options.hints);

    mt::NativeWindowSettings window;
    window.pauseWhenInactive = options.screenshotPath.empty();
    mt::NativeDriver driver(app);
    // The window comes first: scenes read the screen size and make GL objects as they open.
    if (!driver.Open(window)) return 1;
    return Play(app, driver, options, ownLevel ? options.levelCode : std::string());
}
#endif
