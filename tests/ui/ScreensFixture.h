#pragma once
// The whole game headless, booted by the App as the game boots: the real boot scene, then level
// scenes built from level text with their interface, driven by the real pointer (through the
// interface's hit test and the board's picking), the clock and the buttons.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "audio/SoundController.h"
#include "board/GameManager.h"
#include "board/LineManager.h"
#include "board/PlaceHolderProperties.h"
#include "content/BoardCell.h"
#include "content/GameScenes.h"
#include "content/LevelFile.h"
#include "content/LevelScene.h"
#include "level/LevelController.h"
#include "platform/app/App.h"
#include "platform/app/HeadlessDriver.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/input/Input.h"
#include "platform/render/Camera.h"
#include "platform/core/Screen.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"

namespace ui_test {

constexpr float kFrame = 1.0f / 60.0f;

// Wins with (0,2)-(0,1), (0,1)-(0,0), (0,0)-(1,0)-(1,1)-(1,2); drawing (0,1)-(0,2) first merges
// into a dead end; a path of part of a group fails it incomplete.
inline const char* kLevelDeadEnd = R"({"board": ["2 1 1", "3 3 3"], "colors": ["#f25c54", "#f7b267", "#7bc950"]})";
// Wins with (0,0)-(0,1)-(0,2), then (0,2)-(1,2)-(1,1)-(1,0).
inline const char* kLevelPlain = R"({"board": ["1 1 1", "2 2 2"], "colors": ["#f25c54", "#f7b267"]})";

class ScreensFixture : public ::testing::Test {
protected:
    void SetUp() override {
        mt::AppSettings settings;
        settings.assetsDir = MT_DEFAULT_DATA_DIR;
        settings.audio = mt::AppAudio::Recording;
        settings.seed = 11;
        app = std::make_unique<mt::App>(std::move(settings));
        driver = std::make_unique<mt::HeadlessDriver>(*app);
        engine = &app->engine();
        audio = static_cast<mt::RecordingAudioDevice*>(&mt::Audio::device());
        engine->scenes().sceneLoaded().Add([this](mt::Scene& s, mt::LoadSceneMode) { loads.push_back(s.buildIndex()); });
    }
    void TearDown() override {
        driver.reset();
        app.reset();
        engine = nullptr;
        audio = nullptr;
    }

    // Boot, then the levels in order (build indices 1, 2, ...); runs until level 1 has settled.
    void Start(const std::vector<std::string>& levels) {
        std::vector<GameScenes::NamedLevel> named;
        for (size_t i = 0; i < levels.size(); ++i) {
            const std::string name = "level" + std::to_string(i + 1);
            LevelData data;
            std::string error;
            ASSERT_TRUE(LevelFile::Parse(levels[i], name + ".json", data, error)) << error;
            named.emplace_back(name, std::move(data));
        }
        ASSERT_TRUE(app->Boot(GameScenes::WithLevels(std::move(named))));
        for (int i = 0; i < 300 && ActiveIndex() != 1; ++i) Frames(1);
        ASSERT_EQ(ActiveIndex(), 1) << "the boot scene never opened level 1";
        Frames(2);
    }

    void Frames(int n) { driver->Step(n); }
    void Seconds(float s) { Frames(static_cast<int>(s * 60.0f + 0.5f)); }
    int ActiveIndex() { return engine->scenes().GetActiveScene().buildIndex(); }

    GameManager& game() { return *GameManager::Instance(); }
    mt::GameObject* Object(const std::string& name) { return mt::GameObject::Find(name); }
    bool Active(const std::string& name) {
        mt::GameObject* o = Object(name);
        return o && o->activeInHierarchy();
    }
    PlaceHolderProperties* Cell(int r, int c) {
        BoardCell* place = BoardCell::At(r, c);
        return place ? place->placeHolder() : nullptr;
    }
    mt::Vector2 CellOnScreen(int r, int c) {
        return mt::Vector2(mt::Camera::main()->WorldToScreenPoint(Cell(r, c)->transform().position()));
    }

    // A finger drawing through the cells and lifting, then the merge's time.
    void Draw(const std::vector<std::pair<int, int>>& cells, float settle = 0) {
        mt::Input::SetPointer(CellOnScreen(cells[0].first, cells[0].second), true);
        Frames(1);
        for (size_t i = 1; i < cells.size(); ++i) {
            const mt::Vector2 a = CellOnScreen(cells[i - 1].first, cells[i - 1].second);
            const mt::Vector2 b = CellOnScreen(cells[i].first, cells[i].second);
            for (int f = 1; f <= 6; ++f) {
                mt::Input::SetPointer(a + (b - a) * (static_cast<float>(f) / 6.0f), true);
                Frames(1);
            }
        }
        mt::Input::SetPointer(mt::Vector2(mt::Input::mousePosition()), false);
        Frames(1);
        Seconds(settle);
    }
    // Long enough for a merge of that many cells to end.
    static float MergeTime(int cells) { return 0.5f * static_cast<float>(cells) + 1.0f; }

    // A finger tap at the centre of the named button, through the interface's hit test; false
    // when no such button is on the screen.
    bool Tap(const std::string& name) {
        mt::ui::Button* b = mt::ui::Button::Find(name);
        if (!b || !b->IsOnScreen()) return false;
        mt::Rect r;
        if (!b->ScreenRect(r)) return false;
        mt::Input::SetPointer(r.center(), true);
        Frames(1);
        mt::Input::SetPointer(r.center(), false);
        Frames(1);
        return true;
    }

    mt::Vector2 SkipPosition() { return Object("Skip")->GetComponent<mt::RectTransform>()->anchoredPosition; }
    int ButtonSounds() const {
        return static_cast<int>(std::count_if(audio->events().begin(), audio->events().end(),
                                              [](const mt::AudioEvent& e) { return e.clip == "button"; }));
    }
    std::string SoundSprite() { return Object("Sound")->GetComponent<mt::ui::Image>()->sprite; }

    std::unique_ptr<mt::App> app;
    std::unique_ptr<mt::HeadlessDriver> driver;
    mt::Engine* engine = nullptr;
    mt::RecordingAudioDevice* audio = nullptr;
    std::vector<int> loads;
};

}  // namespace ui_test
