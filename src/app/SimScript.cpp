/*
 * Plays a script against a headless game: commands become pointer states, clock steps or direct
 * calls, and what the game does comes back as log records through its events. Setup has to succeed
 * before Run, and Finish comes after the last command. Commands that take game time do so through
 * Frames, which steps the driver one frame, logs the sounds of that frame and draws the picture
 * once its moment has come. The pointer's position and button carry over between commands, so a
 * drag can go on from a press and stays down until another command lifts it.
 */
#include "app/SimScript.h"

#include <charconv>
#include <algorithm>
#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "app/SimRecords.h"
#include "content/GeneratedLevels.h"
#include "content/GeneratedPlay.h"
#include "level/DailyProgress.h"
#include "level/LevelController.h"
#include "board/GameManager.h"
#include "board/PlaceHolderProperties.h"
#include "ui/HintManager.h"
#include "content/BoardCell.h"
#include "content/BoardSnapshot.h"
#include "content/BuildSettings.h"
#include "content/GameScenes.h"
#include "content/LevelCode.h"
#include "content/LevelEditor.h"
#include "content/LevelFile.h"
#include "content/Palette.h"
#include "models/ModelHolderManager.h"
#include "platform/app/App.h"
#include "platform/app/AppPaths.h"
#include "platform/app/HeadlessDriver.h"
#include "platform/app/OffscreenGl.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/CappedJson.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Haptics.h"
#include "platform/device/Outbox.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/gl/GlBackend.h"
#include "platform/storage/PreferencesBackend.h"
#include "platform/ui/Button.h"

using nlohmann::json;
using Record = SimRecord;

namespace {
// Eight frames from one listed cell to the next, about 0.13 s: the pointer passes over what lies
// between instead of jumping.
constexpr int kFramesPerDragStep = 8;
}  // namespace

// The options and the log are held by reference and must outlive it. Callbacks given to the game
// capture this, so the object must stay where it was made.
class SimScript::Impl {
public:
    Impl(const SimOptions& options, EventLog& log) : _options(options), _log(log) {}

    bool Setup(std::string& error) {
        // The GL context comes first: the renderer made further down needs it, and a machine that
        // cannot draw is refused before the game is built.
        if (!_options.screenshot.empty() && !OpenPicture(error)) return false;
        mt::AppGame game = GameScenes::Shipped();
        if (!_options.level.empty()) {
            LevelData level;
            if (!LevelFile::Load(_options.level, level, error)) return false;
            const std::string name = std::filesystem::path(_options.level).stem().string();
            game = GameScenes::WithLevels({{name, std::move(level)}});
        }
        if (!_options.levelCode.empty()) {
            LevelData level;
            if (!LevelCode::Decode(_options.levelCode, level, error)) return false;
            game = GameScenes::WithLevels({{"code", std::move(level)}});
        }
        mt::AppSettings settings;
        settings.assetsDir = _options.assetsDir;
        // Without --data-dir nothing is kept: every run starts at level 1.
        settings.storage = _options.dataDir.empty() ? mt::AppStorage::Memory : mt::AppStorage::DataFolder;
        settings.userDataDir = _options.dataDir;
        settings.audio = mt::AppAudio::Recording;
        settings.seed = _options.seed;
        // Set before Boot, so that the first attempt already starts with this many.
        HintManager::SetHintsPerAttempt(_options.hints);
        settings.clearColor = Palette::Background;
        settings.wrapPreferences = [this](std::unique_ptr<mt::PreferencesBackend> store) {
            return std::make_unique<PrefsRecords>(_log, std::move(store));
        };
        settings.wrapAnalytics = [this](std::unique_ptr<mt::Outbox> outbox) {
            return std::make_unique<AnalyticsRecords>(_log, std::move(outbox));
        };
        _app = std::make_unique<mt::App>(std::move(settings));
        _driver = std::make_unique<mt::HeadlessDriver>(*_app, _options.width, _options.height);
        // The cast holds because the settings above ask for the recording device; another choice
        // there would make it wrong.
        _audio = static_cast<mt::RecordingAudioDevice*>(&mt::Audio::device());
        // A picture draws one frame: the one it writes (the renderer is not hooked into every frame).
        if (_gl) _graphics = std::make_unique<mt::Graphics>(_app->engine(), std::make_unique<mt::GlBackend>(), false);
        // The handle is kept because this event is shared and lives on after the game; the
        // destructor takes the callback out again.
        _haptics = mt::Haptics::played().Add([this](mt::HapticImpact impact) {
            // Indexed by the enum's value, so the names must stay in the order of
            // mt::HapticImpact.
            static const char* const kKinds[] = {"light", "medium", "heavy"};
            _log.Write({{"type", "haptic"}, {"kind", kKinds[static_cast<int>(impact)]}});
        });
        // Subscribed before Boot, so that a scene opened by the boot is logged too.
        _app->engine().scenes().sceneLoaded().Add([this](mt::Scene& scene, mt::LoadSceneMode) { OnSceneLoaded(scene); });
        if (!_app->Boot(game)) return Fail(error, BuildSettings::PathIn(_app->settings().assetsDir) +
                                                      ": cannot be used as the scene list");
        CalendarDate day;
        std::string unused;
        // An empty --today does not parse and gives nullopt, which leaves the day to the system's
        // clock.
        DailyProgress::SetToday(CalendarDate::Parse(_options.today, day, unused) ? std::optional(day) : std::nullopt);
        if (CalendarDate::Parse(_options.daily, day, unused)) {
            // Made now, so that a day without a board is refused before the script runs.
            LevelData check;
            if (!GeneratedLevels::Daily(day, check, error)) return false;
            LevelController::Instance().SetFirstOpen([day] {
                std::string why;
                if (!GeneratedPlay::OpenDaily(day, why)) mt::Log::Error(why);
            });
        }
        return true;
    }

    // Also runs after a Setup that stopped halfway, hence the test for the app. The renderer and
    // the driver were made with the app and go before it; the GL context was made first and goes
    // last.
    ~Impl() {
        mt::Haptics::played().Remove(_haptics);
        // The day is shared state outside this object; a later run in the same process would
        // inherit it otherwise.
        DailyProgress::SetToday(std::nullopt);
        // Scenes and the renderer let go of their GL objects while the context is still there.
        if (_app) _app->engine().scenes().UnloadAll();
        _graphics.reset();
        _driver.reset();
        _app.reset();
        _gl.reset();
    }

    // After the script: runs on to the picture's moment if it has not come yet.
    bool Finish(std::string& error) {
        // Without --screenshot there is no context and nothing to do. With --after 5 and a script
        // that ended at 2 s, about 180 more frames run.
        if (!_gl) return true;
        while (!_pictureTaken) Frames(1);
        if (!_pictureWritten) error = _options.screenshot + ": the picture could not be written";
        return _pictureWritten;
    }

    // One script command; false (with a message) when the line cannot be used.
    bool Run(const json& cmd, std::string& error) {
        // Taken out first, as it carries several keys and would fail the count below.
        if (cmd.is_object() && cmd.contains("model")) return ModelCommand(cmd, error);
        // One key, or two when one of them is "down": an empty object fails, and so does {"down":
        // true} alone, since 1 is not 2.
        if (!cmd.is_object() || cmd.size() != 1 + (cmd.contains("down") ? 1 : 0))
            return Fail(error, "must be one command object, e.g. {\"wait\": 1}");
        // json sorts its keys, so in {"pointer": [5, 5], "down": true} "down" comes first and the
        // command is the second key.
        const std::string name = cmd.begin().key() == "down" ? std::next(cmd.begin()).key() : cmd.begin().key();
        const json& v = cmd[name];
        // At most an hour of game time per command, checked before it is turned into frames.
        double seconds = 0;
        int64_t frames = 0;
        if (name == "wait") return mt::CappedJson::Real(v, 0, 3600, seconds) ? Frames(Seconds(seconds))
                                                                             : Fail(error, "\"wait\" needs seconds (0 to 3600)");
        // 216000 frames are 3600 s at 60 a second, the same hour as for "wait".
        if (name == "frames") return mt::CappedJson::Integer(v, 0, 216000, frames) ? Frames(static_cast<int>(frames))
                                                                                   : Fail(error, "\"frames\" needs a whole number (0 to 216000)");
        if (name == "press") return Press(v, error);
        if (name == "drag") return Drag(v, error);
        if (name == "move") return Move(v, error);
        if (name == "release") return Release();
        if (name == "pointer") return PointerCommand(cmd, error);
        if (name == "tap") return Tap(v, error);
        if (name == "open") {
            if (!v.is_string() || v.get<std::string>() != LevelEditor::kSceneName)
                return Fail(error, "\"open\" needs \"editor\"");
            LevelEditor::Open();
            return Frames(1);
        }
        if (name == "pause" || name == "resume") {
            _driver->SetPaused(name == "pause");
            return Frames(1);
        }
        if (name == "dump") {
            if (v.is_string() && v.get<std::string>() == "models") return DumpModels();
            if (v.is_string() && v.get<std::string>() == "progress") {
                _log.Write(ProgressRecord());
                return true;
            }
            if (v.is_boolean() && v.get<bool>()) return Dump();
            return Fail(error, "\"dump\" needs true (the board's state), \"models\" or \"progress\"");
        }
        return Fail(error, "unknown command " + mt::CappedJson::Quote(name));
    }

private:
    static bool Fail(std::string& error, std::string text) {
        error = std::move(text);
        return false;
    }

    // Rounds up, so a wait is not cut short: 0.02 s is 1.2 frames and becomes 2. The small margin
    // keeps float noise from adding a frame: 6.0000000001 stays 6.
    static int Seconds(double s) { return static_cast<int>(std::ceil(s * 60.0 - 1e-6)); }

    void OnSceneLoaded(mt::Scene& scene) {
        _log.Write({{"type", "scene"}, {"index", scene.buildIndex()}, {"name", scene.name()}});
        GameManager* game = GameManager::Instance();
        // The instance may belong to another scene; subscribing to it again would log its events
        // twice.
        if (!game || game->gameObject().scene() != &scene) return;
        Subscribe(*game);
        if (HintManager* hint = HintManager::Instance()) {
            // Copied for the callback, which turns indices into cells: with 5 columns, index 13 is
            // row 13 / 5 = 2, column 13 % 5 = 3.
            const int cols = hint->cols;
            hint->Answered.Add([this, cols](HintManager::Answer answer, std::span<const int> path) {
                Record record = {{"type", "hint"}};
                if (answer == HintManager::Answer::Path) {
                    Record cells = Record::array();
                    for (int i : path) cells.push_back({i / cols, i % cols});
                    record["path"] = cells;
                } else {
                    // A null path marks an answer without one; anything but Lost is logged as "too
                    // large", so a new kind of answer needs its own text here.
                    record["path"] = nullptr;
                    record["reason"] = answer == HintManager::Answer::Lost ? "lost" : "too large";
                }
                _log.Write(record);
            });
        }
    }

    void Event(const char* name, const Record& args = Record::object()) {
        Record record = {{"type", "event"}, {"name", name}};
        for (const auto& [key, value] : args.items()) record[key] = value;
        _log.Write(record);
    }

    void Subscribe(GameManager& g) {
        g.SuccessfullyLevelFinished.Add([this] { Event("SuccessfullyLevelFinished"); });
        g.LevelFailed.Add([this](bool isDeadEnd, int id) { Event("LevelFailed", {{"isDeadEnd", isDeadEnd}, {"id", id}}); });
        g.LinesDestroyed.Add([this] { Event("LinesDestroyed"); });
        g.RightPlaceHolderTouched.Add([this] { Event("RightPlaceHolderTouched"); });
        g.NextIdUpdated.Add([this] {
            const GameManager* game = GameManager::Instance();
            Event("NextIdUpdated", {{"currentId", game->CurrentId()}, {"remaining", game->RemainingCount()}});
        });
        g.CanNotBeReached.Add([this] { Event("CanNotBeReached"); });
        g.SuccessfulMergeOccured.Add([this](bool isWrong, PlaceHolderArray path) {
            Event("SuccessfulMergeOccured", {{"isWrong", isWrong}, {"path", PathJson(path)}});
        });
    }

    // Returns true so that a command can end with it; 0 frames is valid and does nothing. The
    // frames go one by one because the records must carry the time of the frame they belong to: a
    // sound logged after ten steps would be stamped with the tenth.
    bool Frames(int n) {
        for (int i = 0; i < n; ++i) {
            _driver->Step(1);
            FlushAudio();
            // The margin lets a clock that has summed to a hair below the moment count as there;
            // otherwise the picture would come one frame late.
            if (_gl && !_pictureTaken && _app->engine().time() + 1e-9 >= _options.after) TakePicture();
        }
        return true;
    }

    bool OpenPicture(std::string& error) {
        _gl = mt::OffscreenGl::Open(_options.width, _options.height, error);
        return _gl != nullptr;
    }

    void TakePicture() {
        // Set before the outcome is known, so a failed picture is not tried again and the loop in
        // Finish can end.
        _pictureTaken = true;
        _gl->BeginFrame(Palette::Background);
        _graphics->Render();
        mt::Image frame;
        _pictureWritten = _gl->Read(frame) && frame.WritePng(_options.screenshot);
    }

    // Sounds, sound-set clips and music as the recording device heard them.
    void FlushAudio() {
        for (const mt::AudioEvent& e : _audio->events()) {
            // A stop is recognised by its source, remembered from the last "music" event, as it
            // need not carry the clip's name. Stops of other sounds are left out below.
            if (e.clip == "music" || (e.kind == mt::AudioEventKind::Stop && e.source == _musicSource)) {
                if (e.clip == "music") _musicSource = e.source;
                _log.Write({{"type", "music"}, {"action", e.kind == mt::AudioEventKind::Stop ? "stop" : "play"}});
            } else if (e.kind == mt::AudioEventKind::Stop) {
                continue;
            } else if (e.clip.rfind("touch_", 0) == 0) {
                // Clips count from 1 and the log from 0: "touch_3" is clip 2. The 6 skips
                // "touch_".
                _log.Write({{"type", "soundSet"}, {"name", "Touch"}, {"clip", std::atoi(e.clip.c_str() + 6) - 1}});
            } else {
                std::string name = e.clip;
                for (char& ch : name)
                    if (ch == '_') ch = ' ';
                _log.Write({{"type", "sound"}, {"name", name}});
            }
        }
        _audio->ClearEvents();
    }

    PlaceHolderProperties* CellAt(int r, int c) const {
        BoardCell* place = BoardCell::At(r, c);
        return place ? place->placeHolder() : nullptr;
    }

    // The centre of a cell on screen, bottom-left origin (the pointer's convention).
    std::optional<mt::Vector2> CellCentre(const json& v, std::string& error) const {
        if (!v.is_array() || v.size() != 2 || !v[0].is_number_integer() || !v[1].is_number_integer()) {
            error = "a cell is [row, col]";
            return std::nullopt;
        }
        int64_t row = 0, col = 0;
        // Checked as 64-bit numbers before they are narrowed to int, so a huge row cannot wrap
        // round to a real one. The limits are those of a level file; whether the cell exists is
        // for CellAt to say.
        const bool inRange = mt::CappedJson::Integer(v[0], 0, LevelFile::kMaxRows, row) &&
                             mt::CappedJson::Integer(v[1], 0, LevelFile::kMaxColumns, col);
        const PlaceHolderProperties* cell = inRange ? CellAt(static_cast<int>(row), static_cast<int>(col)) : nullptr;
        const mt::Camera* camera = mt::Camera::main();
        if (!cell || !camera) {
            error = "no cell at " + v.dump() + " in this scene";
            return std::nullopt;
        }
        const mt::Vector3 p = camera->WorldToScreenPoint(cell->transform().position());
        return mt::Vector2{p.x, p.y};
    }

    // Remembers the state as well as sending it: Release and Move build on it. No frame runs here,
    // so callers follow with Frames.
    void SetPointer(const mt::Vector2& p, bool down) {
        _position = p;
        _down = down;
        _driver->SetPointer(p, down);
    }

    bool Press(const json& v, std::string& error) {
        const auto centre = CellCentre(v, error);
        if (!centre) return false;
        // One frame with the button up over the cell, then one with it down, so the press starts
        // on this cell even if the pointer was held elsewhere. The button stays down afterwards.
        SetPointer(*centre, false);
        Frames(1);
        SetPointer(*centre, true);
        return Frames(1);
    }

    bool Drag(const json& v, std::string& error) {
        if (!v.is_array() || v.empty()) return Fail(error, "\"drag\" needs a list of cells [[row, col], ...]");
        // All cells are turned into points before the pointer moves, so one bad cell leaves the
        // game untouched. The points are not worked out again if the camera moves during the drag.
        std::vector<mt::Vector2> points;
        for (const json& cell : v) {
            const auto centre = CellCentre(cell, error);
            if (!centre) return false;
            points.push_back(*centre);
        }
        // A pointer already held on the first cell goes on without a new press, so a press and a
        // drag join up. Otherwise it goes there for a frame with the button as it was, then a
        // frame pressed.
        if (!_down || _position != points[0]) {
            SetPointer(points[0], _down);
            Frames(1);
            SetPointer(points[0], true);
            Frames(1);
        }
        for (size_t i = 1; i < points.size(); ++i) {
            for (int f = 1; f <= kFramesPerDragStep; ++f) {
                // Runs from 1/8 to 1, so the last of the eight frames is on the next cell. Three
                // cells take 16 frames, plus the two above when a press was needed.
                const float t = static_cast<float>(f) / kFramesPerDragStep;
                SetPointer(points[i - 1] + (points[i] - points[i - 1]) * t, true);
                Frames(1);
            }
        }
        return true;
    }

    bool Move(const json& v, std::string& error) {
        const auto centre = CellCentre(v, error);
        if (!centre) return false;
        SetPointer(*centre, _down);
        return Frames(1);
    }

    bool Release() {
        SetPointer(_position, false);
        return Frames(1);
    }

    bool PointerCommand(const json& cmd, std::string& error) {
        const json& p = cmd["pointer"];
        // y is flipped below: on a screen 1920 high, 100 from the top becomes 1820 from the
        // bottom. Points off the screen are accepted.
        double x = 0, y = 0;
        if (!p.is_array() || p.size() != 2 || !mt::CappedJson::Real(p[0], -1e6, 1e6, x) ||
            !mt::CappedJson::Real(p[1], -1e6, 1e6, y) || !cmd.contains("down") || !cmd["down"].is_boolean())
            return Fail(error, "\"pointer\" needs [x, y] in screen pixels and \"down\": true or false");
        // Scripts use a top-left origin, the pointer a bottom-left one.
        SetPointer({static_cast<float>(x), static_cast<float>(_options.height - y)}, cmd["down"].get<bool>());
        return Frames(1);
    }

    // Presses the button where it is drawn, through the interface's own hit test: a button that
    // is hidden, covered or switched off does not answer.
    bool Tap(const json& v, std::string& error) {
        // A name no button can have ends the script as a bad line; a known name that is not on
        // screen is logged and the run goes on.
        if (!v.is_string() || !IsButtonName(v.get<std::string>()))
            return Fail(error, "\"tap\" needs a button's name: \"restart\", \"next\", \"skip\", \"sound\", \"music\", "
                               "\"map\", \"level-N\", \"settings\", \"vibration\", \"reset\", \"reset-yes\", "
                               "\"reset-no\", \"back\", \"daily\", \"endless\", \"hint\", \"undo\", \"editor\", "
                               "\"edit-...\" or \"model-...\" (docs/editor.md)");
        const std::string button = v.get<std::string>();
        mt::ui::Button* target = mt::ui::Button::Find(button);
        mt::Rect rect;
        if (!target || !target->IsOnScreen() || !target->ScreenRect(rect)) {
            mt::Log::Error("tap " + mt::CappedJson::Quote(button) + ": this scene shows no such button");
            return Frames(1);
        }
        SetPointer(rect.center(), true);
        Frames(1);
        SetPointer(rect.center(), false);
        return Frames(1);
    }

    // The interface's button names a script may tap; "level-N" for the map's level buttons.
    static bool IsButtonName(const std::string& name) {
        static const char* const kNames[] = {"restart", "next",  "skip",      "sound",    "music", "map",
                                             "settings", "vibration", "reset", "reset-yes", "reset-no", "back",
                                             "daily",   "endless", "hint",    "undo",  "editor"};
        for (const char* n : kNames)
            if (name == n) return true;
        // The editor's own: "edit-play", "model-TweenBee" ...
        if ((name.rfind("edit-", 0) == 0 || name.rfind("model-", 0) == 0) && name.size() <= 80)
            return std::all_of(name.begin(), name.end(), [](char c) { return std::isalnum(static_cast<unsigned char>(c)) || c == '-'; });
        // At most ten characters leave four digits, so N runs from 1 to 9999. "level-07" fails on
        // its leading zero and "level-" on having no digits, before name[6] is read.
        int level = 0;
        const char* end = name.data() + name.size();
        if (name.rfind("level-", 0) != 0 || name.size() > 10) return false;
        const auto [ptr, ec] = std::from_chars(name.data() + 6, end, level);
        return ec == std::errc() && ptr == end && level >= 1 && name[6] != '0';
    }

    bool DumpModels() {
        _log.Write(ModelsRecord());
        return true;
    }

    bool Dump() {
        Record state = {{"type", "state"}};
        BoardSnapshot::Take().Write(state);
        _log.Write(state);
        return true;
    }

    // {"model": [row, col], "play": "touch" | "enter" | "rewind" | "first" | "last", "delay": s}:
    // the cell's model holder does that at once (touch and enter are the touch reaction from a
    // pointer-over report and from a press); then one frame runs.
    bool ModelCommand(const json& cmd, std::string& error) {
        for (const auto& [key, value] : cmd.items())
            if (key != "model" && key != "play" && key != "delay")
                return Fail(error, "\"model\" takes \"play\" and \"delay\", not " + mt::CappedJson::Quote(key));
        const json& where = cmd["model"];
        if (!where.is_array() || where.size() != 2 || !where[0].is_number_integer() || !where[1].is_number_integer())
            return Fail(error, "\"model\" needs a cell [row, col]");
        PlaceHolderProperties* cell = CellAt(where[0].get<int>(), where[1].get<int>());
        if (!cell) return Fail(error, "no cell at " + where.dump() + " in this scene");
        if (!cmd.contains("play") || !cmd["play"].is_string())
            return Fail(error, "\"model\" needs \"play\": \"touch\", \"enter\", \"rewind\", \"first\" or \"last\"");
        double delay = 0;
        // Checked for each kind of play, though just "first" and "last" use it.
        if (cmd.contains("delay")) {
            const json& d = cmd["delay"];
            if (!d.is_number() || !std::isfinite(d.get<double>()) || d.get<double>() < 0 || d.get<double>() > 600)
                return Fail(error, "\"delay\" needs seconds from 0 to 600");
            delay = d.get<double>();
        }
        ModelHolderManager* holder = cell->_modelHolderManager.Get();
        const std::string play = cmd["play"].get<std::string>();
        if (play != "touch" && play != "enter" && play != "rewind" && play != "first" && play != "last")
            return Fail(error, "\"play\" needs \"touch\", \"enter\", \"rewind\", \"first\" or \"last\"");
        // A cell without a holder is not an error: nothing plays and the frame still runs.
        if (holder) {
            if (play == "touch") holder->PlayAnimationForMouseDownAndEnter(false);
            else if (play == "enter") holder->PlayAnimationForMouseDownAndEnter(true);
            else if (play == "rewind") holder->PlayRewindAnimationForMouseDownAndEnter();
            else if (play == "first") holder->PlayFirstAnimationForStart(static_cast<float>(delay));
            else holder->PlayLastAnimationForStart(static_cast<float>(delay));
        }
        return Frames(1);
    }


    const SimOptions& _options;
    EventLog& _log;
    std::unique_ptr<mt::OffscreenGl> _gl;  // only when a picture is asked for
    std::unique_ptr<mt::App> _app;
    std::unique_ptr<mt::HeadlessDriver> _driver;
    std::unique_ptr<mt::Graphics> _graphics;
    // Taken says the one attempt was made, written that it worked; Finish needs both.
    bool _pictureTaken = false;
    bool _pictureWritten = false;
    mt::RecordingAudioDevice* _audio = nullptr;
    mt::AudioSourceId _musicSource{};
    mt::EventHandle _haptics = 0;
    mt::Vector2 _position{0, 0};
    bool _down = false;
};

SimScript::SimScript(const SimOptions& options, EventLog& log) : _impl(std::make_unique<Impl>(options, log)) {}
// Defined here, where Impl is complete, as destroying it needs.
SimScript::~SimScript() = default;
bool SimScript::Setup(std::string& error) { return _impl->Setup(error); }
bool SimScript::Run(const nlohmann::json& cmd, std::string& error) { return _impl->Run(cmd, error); }
bool SimScript::Finish(std::string& error) { return _impl->Finish(error); }

// Blank lines pass without running anything, so a script may be spaced out; SimCommand still
// counts them in its line numbers.
bool SimScript::RunLine(std::string_view line, std::string& error) {
    if (line.find_first_not_of(" \t\r") == std::string_view::npos) return true;
    // Each line is its own small document, capped like every file the game reads.
    json cmd;
    if (!mt::CappedJson::Parse(line, "", {kMaxLine, 8}, cmd, error)) {
        error.erase(0, 2);  // the empty name's ": "
        return false;
    }
    return Run(cmd, error);
}
