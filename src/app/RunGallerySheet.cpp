/*
 * Renders the model gallery into an offscreen GL target and saves its last frame as a PNG, with no
 * window. The GL context is opened first and outlives both the app and the renderer, and frames
 * run at a fixed 1/60 s. The result is 2 for a bad size, 1 when opening, booting or writing fails,
 * and 0 once the picture is on disk.
 */
#if !defined(__EMSCRIPTEN__)
#include <cmath>
#include <cstdio>
#include <memory>

#include "app/CommandValues.h"
#include "app/Commands.h"
#include "content/GalleryScene.h"
#include "content/Palette.h"
#include "platform/app/App.h"
#include "platform/app/AppPaths.h"
#include "platform/app/OffscreenGl.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "platform/render/Graphics.h"
#include "platform/render/RenderAssets.h"
#include "platform/render/gl/GlBackend.h"

int RunGallerySheet(const GameOptions& options) {
    int width = 1800, height = 1200;
    if (!options.size.empty() && !ParseSize(options.size, width, height)) {
        std::fprintf(stderr, "merge-trail: --size needs WIDTHxHEIGHT in pixels, not \"%s\"\n", options.size.c_str());
        return 2;
    }
    std::string error;
    std::unique_ptr<mt::OffscreenGl> gl = mt::OffscreenGl::Open(width, height, error);
    if (!gl) {
        std::fprintf(stderr, "merge-trail: %s\n", error.c_str());
        return 1;
    }
    mt::AppSettings settings;
    settings.assetsDir = mt::AppPaths::FindAssetsDir();
    settings.clearColor = Palette::Background;
    mt::App app(settings);
    app.SetFramebufferSize(width, height);
    mt::RenderAssets::SetDataDir(settings.assetsDir);
    // Stays 1 when Boot fails, so a gallery that cannot start counts as a failure.
    int result = 1;
    {
        mt::Graphics graphics(app.engine(), std::make_unique<mt::GlBackend>());
        if (app.Boot(GalleryScene::Game(true))) {
            // A few frames: the models build their sequences and the wings are mid-flap.
            const int frames = std::max(3, static_cast<int>(std::ceil(options.afterSeconds * 60.0)));
            // With afterSeconds 0 this runs 3 frames; with 0.5 it runs 30.
            for (int i = 0; i < frames; ++i) {
                gl->BeginFrame(Palette::Background);
                app.Frame(1.0f / 60.0f);
            }
            mt::Image frame;
            result = gl->Read(frame) && frame.WritePng(options.screenshotPath) ? 0 : 1;
            if (result == 0) std::printf("Wrote %s (%dx%d)\n", options.screenshotPath.c_str(), width, height);
        }
        // Runs whether or not Boot succeeded, while the renderer and the GL context still exist.
        app.engine().scenes().UnloadAll();
    }
    return result;
}
#endif
