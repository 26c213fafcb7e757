#if !defined(__EMSCRIPTEN__)
#include "app/Commands.h"
#include "content/GameScenes.h"
#include "content/Palette.h"
#include "platform/app/App.h"
#include "platform/app/AppPaths.h"
#include "platform/app/NativeDriver.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/gl/GlBackend.h"

namespace {

// Runs frames until the game time reaches the moment, then writes that frame.
int RunScreenshot(mt::App& app, mt::NativeDriver& driver, const GameOptions& options) {
    int result = -1;
    mt::Image frame;
    driver.Run([&] {
        if (app.engine().time() + 1e-9 < options.afterSeconds) return true;
        result = app.ReadFrame(frame) && frame.WritePng(options.screenshotPath) ? 0 : 1;
        return false;
    });
    if (result < 0) {
        mt::Log::Error("The window closed before the screenshot was taken");
        return 1;
    }
    if (result == 0)
        mt::Log::Info("Wrote " + options.screenshotPath + " (" + std::to_string(frame.width) + "x" +
                      std::to_string(frame.height) + ")");
    return result;
}

}  // namespace

int RunNativeGame(const GameOptions& options) {
    mt::AppSettings settings;
    settings.assetsDir = mt::AppPaths::FindAssetsDir();
    settings.userDataDir = options.dataDir.empty() ? mt::AppPaths::DefaultUserDataDir() : options.dataDir;
    settings.clearColor = Palette::Background;
    mt::App app(settings);

    const bool screenshot = !options.screenshotPath.empty();
    mt::NativeWindowSettings window;
    window.pauseWhenInactive = !screenshot;
    mt::NativeDriver driver(app);
    // The window comes first: scenes read the screen size and may make GL objects as they open.
    if (!driver.Open(window)) return 1;
    // Draws every frame into the window; made after the context, gone before it.
    mt::RenderAssets::SetDataDir(settings.assetsDir);
    mt::Graphics graphics(app.engine(), std::make_unique<mt::GlBackend>());
    if (!app.Boot(RegisterGameScenes)) return 1;
    if (screenshot) return RunScreenshot(app, driver, options);
    driver.Run();
    return 0;
}
#endif
