#if defined(__EMSCRIPTEN__)
#include <emscripten.h>

#include <memory>
#include <optional>
#include <string>

#include "app/CommandValues.h"
#include "app/Commands.h"
#include "app/PageAddress.h"
#include "content/GeneratedPlay.h"
#include "level/LevelController.h"
#include "platform/core/CappedJson.h"
#include "platform/core/Log.h"
#include "puzzle/CalendarDate.h"
#include "content/GalleryScene.h"
#include "content/GameScenes.h"
#include "content/LevelEditor.h"
#include "content/LevelLink.h"
#include "platform/core/Engine.h"
#include "platform/core/SceneManager.h"
#include "content/Palette.h"
#include "platform/app/App.h"
#include "platform/app/WebDriver.h"
#include "platform/render/Graphics.h"
#include "platform/render/gl/GlBackend.h"
#include "ui/HintManager.h"

namespace {

// #level=CODE plays that level once the game has loaded (a bad code is named, and the game goes
// on to the stored level); ?edit opens the editor.
void ChooseFirstScreen() {
    if (std::optional<std::string> code = PageAddress::Hash("level")) {
        LevelController::Instance().SetFirstOpen([code = *code] {
            if (!LevelLink::Open(code)) LevelController::Instance().Init();
        });
    } else if (PageAddress::Query("edit")) {
        LevelController::Instance().SetFirstOpen([] { LevelEditor::Open(); });
    }
}

}  // namespace

// A level link pasted into the address bar of the open page (the page does not reload).
extern "C" EMSCRIPTEN_KEEPALIVE void mt_open_level_link() {
    std::optional<std::string> code = PageAddress::Hash("level");
    if (!code || !mt::Engine::TryGet()) return;
    if (mt::SceneManager::Get().GetActiveScene().buildIndex() == 0)
        LevelController::Instance().SetFirstOpen([c = *code] {
            if (!LevelLink::Open(c)) LevelController::Instance().Init();
        });
    else
        LevelLink::Open(*code);
}

int RunWebGame() {
    mt::AppSettings settings;
    settings.assetsDir = "/";  // the preloaded package
    settings.storage = mt::AppStorage::Browser;  // falls back to memory, with the reason logged
    settings.audio = mt::AppAudio::Speakers;     // starts on the first touch or click
    settings.clearColor = Palette::Background;
    // All live as long as the page: the browser calls back into them after main returns.
    static mt::App app(settings);
    static mt::WebDriver driver(app);
    if (!driver.Open()) return 1;
    static mt::Graphics graphics(app.engine(), std::make_unique<mt::GlBackend>());
    // page.html?gallery shows the model gallery instead of the game.
    const bool gallery = PageAddress::Query("gallery").has_value();
    // page.html?hints=N: hints each attempt starts with, a whole number from 0 to 999; anything
    // else is named in the log and the usual three stay.
    if (const std::optional<std::string> hints = PageAddress::Query("hints")) {
        int n = 0;
        if (!ParseHints(*hints, n))
            mt::Log::Error("?hints=" + mt::CappedJson::Quote(*hints) + ": needs a whole number from 0 to 999");
        else
            HintManager::SetHintsPerAttempt(n);
    }
    if (!app.Boot(gallery ? GalleryScene::Game(false) : GameScenes::Shipped())) return 1;
    // page.html?daily=YYYY-MM-DD opens that day's puzzle instead of the stored level.
    if (const std::optional<std::string> daily = PageAddress::Query("daily"); daily && !gallery) {
        CalendarDate day;
        std::string error;
        if (!CalendarDate::Parse(*daily, day, error)) {
            mt::Log::Error("?daily=" + mt::CappedJson::Quote(*daily) + ": " + error);
        } else {
            LevelController::Instance().SetFirstOpen([day] {
                std::string why;
                if (!GeneratedPlay::OpenDaily(day, why)) mt::Log::Error(why);
            });
        }
    }
    if (!gallery) ChooseFirstScreen();
    driver.Start();
    return 0;
}
#endif
