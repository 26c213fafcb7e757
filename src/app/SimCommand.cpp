/*
 * Plays the game without a window from a script of JSON lines and writes what happens as JSON
 * records, one per line. SimCommand::Run opens the streams and feeds each line to a Sim, which
 * owns the app and turns commands into pointer input and frames of game time. Game events, sounds,
 * haptics, saves and log lines all meet in one EventLog, through handlers and wrappers that Setup
 * and Run install. Setup must succeed before any command runs, and Finish comes last. The exit
 * code is 2 for bad input or setup and 1 for a picture that could not be written.
 */
#include "app/SimCommand.h"

#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <iostream>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <sstream>

#include "app/CommandValues.h"
#include "board/GameManager.h"
#include "board/PlaceHolderProperties.h"
#include "content/BoardCell.h"
#include "content/BoardSnapshot.h"
#include "content/BuildSettings.h"
#include "models/ModelAnimationBase.h"
#include "models/ModelHolderManager.h"
#include "platform/render/ParticleSystem.h"
#include "content/GameScenes.h"
#include "platform/storage/PreferencesBackend.h"
#include "content/LevelFile.h"
#include "platform/audio/Audio.h"
#include "platform/audio/RecordingAudioDevice.h"
#include "platform/core/CappedJson.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/core/SceneManager.h"
#include "platform/device/Haptics.h"
#include "platform/device/Outbox.h"
#include "platform/ui/Button.h"
#include "content/Palette.h"
#include "platform/app/App.h"
#include "platform/app/AppPaths.h"
#include "platform/app/HeadlessDriver.h"
#include "platform/app/OffscreenGl.h"
#include "platform/render/Camera.h"
#include "platform/render/Graphics.h"
#include "platform/render/gl/GlBackend.h"

using nlohmann::json;
using Record = nlohmann::ordered_json;

namespace {

// Used for the screen and the picture unless --size gives another size.
constexpr int kScreenWidth = 1080;
constexpr int kScreenHeight = 1920;
// Size limit handed to the JSON parser for one script line: 65536.
constexpr size_t kMaxScriptLine = 64 * 1024;
// Pointer positions between two neighbouring cells of a drag, with one frame after each. A drag
// over 3 cells has 2 stretches, so it moves for 16 frames.
constexpr int kFramesPerDragStep = 8;

// Sim keeps a reference to this object, so it must outlive the Sim. Run fills in an empty
// assetsDir before the Sim is made.
struct Options {
    std::string assetsDir;  // the game's data: scene list, levels, sounds; empty: the game's own
    std::string dataDir;  // the player's data (stored progress and settings); empty: kept in memory
    std::string level;
    std::string script;
    std::string events;
    // Goes into the app's settings; runs without --seed share the seed 1.
    uint64_t seed = 1;
    // A picture of one moment of the run, drawn with GL (native, needs a display).
    std::string screenshot;
    // Game time in seconds. With 0 the picture is taken after the first stepped frame, not before
    // it.
    double after = 0;
    int width = kScreenWidth;
    int height = kScreenHeight;
};

// Reads the arguments as pairs of name and value. A repeated option keeps its last value, and
// after a failure out may be partly filled, so the caller must not use it.
bool ParseOptions(std::span<char*> args, Options& out, std::string& error) {
    for (size_t i = 0; i < args.size(); ++i) {
        const std::string_view a = args[i];
        // Checked before the name is looked at, so a lone last word is reported as lacking a value
        // even when the option is unknown.
        if (i + 1 >= args.size()) {
            error = "option " + std::string(a) + " needs a value";
            return false;
        }
        // Steps onto the value here, and the loop's own step then goes on to the next name. A
        // value is taken as it stands, even if it begins with two dashes.
        const std::string value = args[++i];
        if (a == "--data-dir") {
            out.dataDir = value;
        } else if (a == "--assets") {
            out.assetsDir = value;
        } else if (a == "--level") {
            out.level = value;
        } else if (a == "--script") {
            out.script = value;
        } else if (a == "--events") {
            out.events = value;
        } else if (a == "--seed") {
            // from_chars stops at the first character it cannot use, so the end check is what
            // refuses "12x". The error code catches empty text, a minus sign and numbers beyond 64
            // bits.
            auto [end, ec] = std::from_chars(value.data(), value.data() + value.size(), out.seed);
            if (ec != std::errc() || end != value.data() + value.size()) {
                error = "--seed needs a whole number, not \"" + value + "\"";
                return false;
            }
        } else if (a == "--screenshot") {
            out.screenshot = value;
        } else if (a == "--after") {
            if (!ParseSeconds(value, out.after)) {
                error = "--after needs seconds (0 to 3600), not \"" + value + "\"";
                return false;
            }
        } else if (a == "--size") {
            if (!ParseSize(value, out.width, out.height)) {
                error = "--size needs WIDTHxHEIGHT in pixels, e.g. 1080x2340, not \"" + value + "\"";
                return false;
            }
        } else {
            error = "unknown option " + std::string(a) +
                    " (use --data-dir, --assets, --level, --script, --events, --seed, --screenshot, --after, --size)";
            return false;
        }
    }
    return true;
}

// Writes one record per line, stamped with the game time.
class EventLog {
public:
    // The stream is held by reference and must outlive the log.
    explicit EventLog(std::ostream& out) : _out(out) {}
    void Write(const Record& record) {
        // The time is rounded to 4 decimals: one frame of 1/60 s shows as 0.0167. It is put in
        // first, and the ordered record keeps it at the head of the line. Engine::Get() is used
        // unchecked, so an engine must exist whenever a record is written.
        Record line = {{"t", std::round(mt::Engine::Get().time() * 10000.0) / 10000.0}};
        for (const auto& [key, value] : record.items()) line[key] = value;
        _out << line.dump() << '\n';
    }
    // Run calls this once at its end; Write ends a line without flushing it.
    void Flush() { _out.flush(); }

private:
    std::ostream& _out;
};

// Progression events as the analytics client hands them to its outbox, which still gets them.
class AnalyticsRecords : public mt::Outbox {
public:
    AnalyticsRecords(EventLog& log, std::unique_ptr<mt::Outbox> outbox) : _log(log), _outbox(std::move(outbox)) {}
    bool Append(std::string_view record, std::string& error) override {
        // Parsing runs without exceptions: malformed text gives a discarded value that is_object()
        // refuses. Such a record is not logged, but it is still passed on unchanged below.
        const json r = json::parse(record, nullptr, false);
        if (r.is_object() && r.value("event", "") == "progression")
            _log.Write({{"type", "analytics"}, {"status", r.value("status", "")}, {"id", r.value("id", "")}});
        return _outbox->Append(record, error);
    }
    std::string Describe() const override { return _outbox->Describe(); }

private:
    EventLog& _log;
    std::unique_ptr<mt::Outbox> _outbox;
};

// Stored preferences (in memory, or the player's file with --data-dir); every save reports the
// keys whose values changed.
class PrefsRecords : public mt::PreferencesBackend {
public:
    // Reads the store once, so that the first save is compared with what was already there and old
    // keys are not reported as new. Any state but Present leaves _text empty, which Write treats
    // as {}.
    PrefsRecords(EventLog& log, std::unique_ptr<mt::PreferencesBackend> store) : _log(log), _store(std::move(store)) {
        const mt::StoredText t = _store->Read();
        if (t.state == mt::StoredText::State::Present) _text = t.text;
    }
    mt::StoredText Read() override { return _store->Read(); }
    bool Write(std::string_view text, std::string& error) override {
        // The store goes first: a failed save logs nothing and leaves _text alone, so the next
        // save is still compared with the last one that succeeded.
        if (!_store->Write(text, error)) return false;
        const json now = json::parse(text, nullptr, false);
        // Going from {"a":1,"b":2} to {"b":3,"c":4} reports b and c; the vanished a is not
        // reported. If the earlier text does not parse to an object, every key of the new text
        // counts as changed.
        const json before = json::parse(_text.empty() ? "{}" : _text, nullptr, false);
        if (now.is_object())
            for (const auto& [key, value] : now.items())
                if (!before.is_object() || !before.contains(key) || before[key] != value)
                    _log.Write({{"type", "prefs"}, {"key", key}, {"value", value}});
        _text = std::string(text);
        return true;
    }
    std::optional<std::string> SetAside() override {
        // With the old text forgotten, the next save reports all its keys, as it would against an
        // empty store.
        _text.clear();
        return _store->SetAside();
    }
    std::string Describe() const override { return _store->Describe(); }
    std::string WriteRefusal() const override { return _store->WriteRefusal(); }

private:
    EventLog& _log;
    std::unique_ptr<mt::PreferencesBackend> _store;
    std::string _text;  // as last saved, to tell what changed
};

// Gives [[row, col], ...] in the order of the path. A row or column that PlaceOf leaves unset
// shows as -1.
Record PathJson(PlaceHolderArray path) {
    Record out = Record::array();
    for (const PlaceHolderProperties* p : path) {
        int r = -1, c = -1;
        BoardCell::PlaceOf(p, r, c);
        out.push_back({r, c});
    }
    return out;
}

// Handlers and wrappers capture this, so a Sim has to stay where it was built, and the options and
// the log must outlive it. The pointer state carries over from one command to the next.
class Sim {
public:
    Sim(const Options& options, EventLog& log) : _options(options), _log(log) {}

    bool Setup(std::string& error) {
        // Opened before the app is built, and just for --screenshot; a run without a picture asks
        // for no GL context.
        if (!_options.screenshot.empty() && !OpenPicture(error)) return false;
        mt::AppGame game = GameScenes::Shipped();
        if (!_options.level.empty()) {
            LevelData level;
            if (!LevelFile::Load(_options.level, level, error)) return false;
            // The file name without its extension names the level: "dir/abc.json" gives "abc". The
            // game is then built with this single level in place of the shipped ones.
            const std::string name = std::filesystem::path(_options.level).stem().string();
            game = GameScenes::WithLevels({{name, std::move(level)}});
        }
        mt::AppSettings settings;
        settings.assetsDir = _options.assetsDir;
        // Without --data-dir nothing is kept: every run starts at level 1.
        settings.storage = _options.dataDir.empty() ? mt::AppStorage::Memory : mt::AppStorage::DataFolder;
        settings.userDataDir = _options.dataDir;
        settings.audio = mt::AppAudio::Recording;
        settings.seed = _options.seed;
        settings.clearColor = Palette::Background;
        // The wrapper takes ownership of the store it is given and passes calls on to it, so
        // saving works as usual while the log sees each change.
        settings.wrapPreferences = [this](std::unique_ptr<mt::PreferencesBackend> store) {
            return std::make_unique<PrefsRecords>(_log, std::move(store));
        };
        settings.wrapAnalytics = [this](std::unique_ptr<mt::Outbox> outbox) {
            return std::make_unique<AnalyticsRecords>(_log, std::move(outbox));
        };
        // settings is moved from here on; later reads go through _app->settings().
        _app = std::make_unique<mt::App>(std::move(settings));
        _driver = std::make_unique<mt::HeadlessDriver>(*_app, _options.width, _options.height);
        // The cast holds because Recording was asked for in the settings above, so it must change
        // along with that setting. The pointer can be fetched once the app is built.
        _audio = static_cast<mt::RecordingAudioDevice*>(&mt::Audio::device());
        // A picture draws one frame: the one it writes (the renderer is not hooked into every frame).
        if (_gl) _graphics = std::make_unique<mt::Graphics>(_app->engine(), std::make_unique<mt::GlBackend>(), false);
        // The handle is kept because played() is shared and not part of this Sim. The order of
        // kKinds must match the values of HapticImpact, which index it.
        _haptics = mt::Haptics::played().Add([this](mt::HapticImpact impact) {
            static const char* const kKinds[] = {"light", "medium", "heavy"};
            _log.Write({{"type", "haptic"}, {"kind", kKinds[static_cast<int>(impact)]}});
        });
        // Added before Boot, so that scenes loaded while booting are reported and subscribed to as
        // well.
        _app->engine().scenes().sceneLoaded().Add([this](mt::Scene& scene, mt::LoadSceneMode) { OnSceneLoaded(scene); });
        if (!_app->Boot(game)) return Fail(error, BuildSettings::PathIn(_app->settings().assetsDir) +
                                                      ": cannot be used as the scene list");
        return true;
    }

    ~Sim() {
        // The handler captures this, so it is removed before the members it uses are gone.
        mt::Haptics::played().Remove(_haptics);
        // Scenes and the renderer let go of their GL objects while the context is still there.
        if (_app) _app->engine().scenes().UnloadAll();
        // The renderer was built on the app's engine and the driver on the app, so both go before
        // the app does.
        _graphics.reset();
        _driver.reset();
        _app.reset();
        _gl.reset();
    }

    // After the script: runs on to the picture's moment if it has not come yet.
    bool Finish(std::string& error) {
        // Frames() takes the picture itself once the game time reaches the moment, so the loop
        // just waits for the flag. If the moment came during the script, no further frame runs.
        if (!_gl) return true;
        while (!_pictureTaken) Frames(1);
        if (!_pictureWritten) error = _options.screenshot + ": the picture could not be written";
        return _pictureWritten;
    }

    // One script command; false (with a message) when the line cannot be used.
    bool Run(const json& cmd, std::string& error) {
        // Model commands may carry three keys, so they leave before the key count below.
        if (cmd.is_object() && cmd.contains("model")) return ModelCommand(cmd, error);
        // One key is expected, or two when "down" is there: {"pointer": [5, 5], "down": true} has
        // 2 = 1 + 1. {} and a lone {"down": true} are refused here, so the steps below always find
        // a command key.
        if (!cmd.is_object() || cmd.size() != 1 + (cmd.contains("down") ? 1 : 0))
            return Fail(error, "must be one command object, e.g. {\"wait\": 1}");
        // Plain json keeps its keys sorted, so "down" may come ahead of the command, as it does
        // before "pointer". The next key is then the command.
        const std::string name = cmd.begin().key() == "down" ? std::next(cmd.begin()).key() : cmd.begin().key();
        const json& v = cmd[name];
        // At most an hour of game time per command, checked before it is turned into frames.
        double seconds = 0;
        int64_t frames = 0;
        if (name == "wait") return mt::CappedJson::Real(v, 0, 3600, seconds) ? Frames(Seconds(seconds))
                                                                             : Fail(error, "\"wait\" needs seconds (0 to 3600)");
        // 216000 frames are the same hour: 3600 s at 60 frames a second.
        if (name == "frames") return mt::CappedJson::Integer(v, 0, 216000, frames) ? Frames(static_cast<int>(frames))
                                                                                   : Fail(error, "\"frames\" needs a whole number (0 to 216000)");
        if (name == "press") return Press(v, error);
        if (name == "drag") return Drag(v, error);
        if (name == "move") return Move(v, error);
        if (name == "release") return Release();
        if (name == "pointer") return PointerCommand(cmd, error);
        if (name == "tap") return Tap(v, error);
        // The name alone decides; the value is not read.
        if (name == "pause" || name == "resume") {
            _driver->SetPaused(name == "pause");
            return Frames(1);
        }
        // Both dumps report the state as it stands and step no frame, so a dump does not change
        // the timing of a run.
        if (name == "dump") {
            if (v.is_string() && v.get<std::string>() == "models") return DumpModels();
            if (v.is_boolean() && v.get<bool>()) return Dump();
            return Fail(error, "\"dump\" needs true (the board's state) or \"models\"");
        }
        return Fail(error, "unknown command \"" + name + "\"");
    }

private:
    // Returns false so that a caller can set the message and leave in one statement.
    static bool Fail(std::string& error, std::string text) {
        error = std::move(text);
        return false;
    }

    // Rounds up to whole frames: 0.5 s gives 30, 0.51 s (30.6) gives 31 and 0 gives none. The
    // small subtraction keeps a product that lands a hair above a whole number from costing an
    // extra frame.
    static int Seconds(double s) { return static_cast<int>(std::ceil(s * 60.0 - 1e-6)); }

    void OnSceneLoaded(mt::Scene& scene) {
        _log.Write({{"type", "scene"}, {"index", scene.buildIndex()}, {"name", scene.name()}});
        // The scene record is written for all scenes, but handlers are added just when the current
        // manager belongs to the scene that loaded. A manager from another scene is left alone, so
        // it does not get a second set of handlers and report its events twice.
        GameManager* game = GameManager::Instance();
        if (!game || game->gameObject().scene() != &scene) return;
        Subscribe(*game);
    }

    // The arguments follow type and name in their given order. An argument called "type" or "name"
    // would replace that field.
    void Event(const char* name, const Record& args = Record::object()) {
        Record record = {{"type", "event"}, {"name", name}};
        for (const auto& [key, value] : args.items()) record[key] = value;
        _log.Write(record);
    }

    // The handles are not kept, so nothing here takes these handlers off again. They use this and
    // the log, which is why the destructor unloads the scenes while the Sim is still whole.
    void Subscribe(GameManager& g) {
        g.SuccessfullyLevelFinished.Add([this] { Event("SuccessfullyLevelFinished"); });
        g.LevelFailed.Add([this](bool isDeadEnd, int id) { Event("LevelFailed", {{"isDeadEnd", isDeadEnd}, {"id", id}}); });
        g.LinesDestroyed.Add([this] { Event("LinesDestroyed"); });
        g.RightPlaceHolderTouched.Add([this] { Event("RightPlaceHolderTouched"); });
        g.NextIdUpdated.Add([this] {
            // The event brings no arguments, so the numbers are read from the current manager at
            // the moment it fires.
            const GameManager* game = GameManager::Instance();
            Event("NextIdUpdated", {{"currentId", game->CurrentId()}, {"remaining", game->RemainingCount()}});
        });
        g.CanNotBeReached.Add([this] { Event("CanNotBeReached"); });
        g.SuccessfulMergeOccured.Add([this](bool isWrong, PlaceHolderArray path) {
            Event("SuccessfulMergeOccured", {{"isWrong", isWrong}, {"path", PathJson(path)}});
        });
    }

    // The one place in Sim that steps the driver. Sounds are collected after each single frame, so
    // their records carry that frame's time and not the end of a long wait. The result is always
    // true, which lets a command end with it.
    bool Frames(int n) {
        for (int i = 0; i < n; ++i) {
            _driver->Step(1);
            FlushAudio();
            // Frame times are summed, so the total may fall a hair short of a moment that lies on
            // a frame; the 1e-9 keeps the picture from slipping to the next one.
            if (_gl && !_pictureTaken && _app->engine().time() + 1e-9 >= _options.after) TakePicture();
        }
        return true;
    }

    bool OpenPicture(std::string& error) {
        _gl = mt::OffscreenGl::Open(_options.width, _options.height, error);
        return _gl != nullptr;
    }

    void TakePicture() {
        // Set before anything is drawn, so a failed picture is not tried again on the next frame.
        // Finish reports the failure from _pictureWritten.
        _pictureTaken = true;
        _gl->BeginFrame(Palette::Background);
        _graphics->Render();
        mt::Image frame;
        _pictureWritten = _gl->Read(frame) && frame.WritePng(_options.screenshot);
    }

    // Sounds, sound-set clips and music as the recording device heard them.
    void FlushAudio() {
        for (const mt::AudioEvent& e : _audio->events()) {
            // The source that last played the music clip is remembered, so a stop on that source
            // counts as music whatever clip it names. Stops of other sounds are dropped below.
            if (e.clip == "music" || (e.kind == mt::AudioEventKind::Stop && e.source == _musicSource)) {
                if (e.clip == "music") _musicSource = e.source;
                _log.Write({{"type", "music"}, {"action", e.kind == mt::AudioEventKind::Stop ? "stop" : "play"}});
            } else if (e.kind == mt::AudioEventKind::Stop) {
                continue;
            } else if (e.clip.rfind("touch_", 0) == 0) {
                // The clip names count from 1 and the records from 0: for "touch_3" the text after
                // the 6 characters of the prefix is "3", which gives 2.
                _log.Write({{"type", "soundSet"}, {"name", "Touch"}, {"clip", std::atoi(e.clip.c_str() + 6) - 1}});
            } else {
                std::string name = e.clip;
                // Underscores become spaces in the record: "a_b" is logged as "a b".
                for (char& ch : name)
                    if (ch == '_') ch = ' ';
                _log.Write({{"type", "sound"}, {"name", name}});
            }
        }
        // Without this the next frame would report the same sounds again.
        _audio->ClearEvents();
    }

    // Null both when there is no place at the position and when the place holds no cell, so
    // callers need one check.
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
        // The range is checked in 64 bits before the casts to int; otherwise a number such as
        // 4294967296 could wrap to row 0 and pass for a cell. A pair out of range gets the same
        // message as an empty place.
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

    // Remembers what was sent, so that a move can keep the button state and a release the
    // position. It steps no frame; the callers do that, and two calls without a frame between them
    // would leave just the later one to be seen.
    void SetPointer(const mt::Vector2& p, bool down) {
        _position = p;
        _down = down;
        _driver->SetPointer(p, down);
    }

    bool Press(const json& v, std::string& error) {
        const auto centre = CellCentre(v, error);
        if (!centre) return false;
        // The pointer arrives with the button up and goes down one frame later, so arrival and
        // press fall in separate frames. If the button was still down, this also lets go of it
        // first. It then stays down until a later command lifts it.
        SetPointer(*centre, false);
        Frames(1);
        SetPointer(*centre, true);
        return Frames(1);
    }

    bool Drag(const json& v, std::string& error) {
        if (!v.is_array() || v.empty()) return Fail(error, "\"drag\" needs a list of cells [[row, col], ...]");
        // All centres are worked out before the pointer moves, so one bad cell refuses the whole
        // drag with no frame run. The path is fixed from then on, even if cells or the camera move
        // during the drag.
        std::vector<mt::Vector2> points;
        for (const json& cell : v) {
            const auto centre = CellCentre(cell, error);
            if (!centre) return false;
            points.push_back(*centre);
        }
        // A drag that starts where the pointer is already pressed goes on from there without a
        // second press, as in "press" on a cell followed by "drag" from it. The exact comparison
        // works because the same cell and camera give the same centre. Otherwise the pointer first
        // goes to the start with the button as it was, and is pressed one frame later.
        if (!_down || _position != points[0]) {
            SetPointer(points[0], _down);
            Frames(1);
            SetPointer(points[0], true);
            Frames(1);
        }
        for (size_t i = 1; i < points.size(); ++i) {
            // Counts from 1 because the pointer is already at the start of the stretch. t goes
            // 0.125, 0.25 and so on up to 1, so centres 80 pixels apart are crossed in steps of
            // 10. A list of one cell skips the loop and is just a press.
            for (int f = 1; f <= kFramesPerDragStep; ++f) {
                const float t = static_cast<float>(f) / kFramesPerDragStep;
                SetPointer(points[i - 1] + (points[i] - points[i - 1]) * t, true);
                Frames(1);
            }
        }
        // The button is left down, so several drags can be chained; "release" ends them.
        return true;
    }

    bool Move(const json& v, std::string& error) {
        const auto centre = CellCentre(v, error);
        if (!centre) return false;
        // Keeps the button as it is: after a press this drags, after a release it hovers. Unlike
        // "drag" it jumps to the cell in a single frame.
        SetPointer(*centre, _down);
        return Frames(1);
    }

    bool Release() {
        // Lets go at the last position sent, whichever command sent it.
        SetPointer(_position, false);
        return Frames(1);
    }

    bool PointerCommand(const json& cmd, std::string& error) {
        const json& p = cmd["pointer"];
        double x = 0, y = 0;
        // The size is checked before p[0] and p[1] are read, and "down" is looked for before its
        // value is, because [] on a const json needs the key to exist. Points off the screen are
        // allowed. With a height of 1920, [100, 200] reaches the pointer as (100, 1720).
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
        static const char* const kNeeds = "\"tap\" needs \"restart\", \"next\", \"skip\", \"sound\" or \"music\"";
        if (!v.is_string()) return Fail(error, kNeeds);
        const std::string button = v.get<std::string>();
        if (button != "restart" && button != "next" && button != "skip" && button != "sound" && button != "music")
            return Fail(error, kNeeds);
        mt::ui::Button* target = mt::ui::Button::Find(button);
        mt::Rect rect;
        if (!target || !target->IsOnScreen() || !target->ScreenRect(rect)) {
            // A button that is not there does not stop the script: the error is logged, one frame
            // runs and the command succeeds. Just a value outside the five names ends the run.
            mt::Log::Error("tap \"" + button + "\": this scene shows no such button");
            return Frames(1);
        }
        // Down for one frame and up in the next. The rectangle was measured before the press, so
        // both land on the same point even if the button moves in between.
        SetPointer(rect.center(), true);
        Frames(1);
        SetPointer(rect.center(), false);
        return Frames(1);
    }

    bool Dump() {
        // The type is set first so that it comes ahead of the snapshot's own fields in the record.
        Record state = {{"type", "state"}};
        BoardSnapshot::Take().Write(state);
        _log.Write(state);
        return true;
    }

    // {"model": [row, col], "play": "touch" | "enter" | "rewind" | "first" | "last", "delay": s}:
    // the cell's model holder does that at once (touch and enter are the touch reaction from a
    // pointer-over report and from a press); then one frame runs.
    bool ModelCommand(const json& cmd, std::string& error) {
        // Unknown keys are refused, so a misspelt "delay" does not quietly run as 0. The key is
        // cut to 40 characters to keep the message short.
        for (const auto& [key, value] : cmd.items())
            if (key != "model" && key != "play" && key != "delay")
                return Fail(error, "\"model\" takes \"play\" and \"delay\", not \"" + key.substr(0, 40) + "\"");
        const json& where = cmd["model"];
        if (!where.is_array() || where.size() != 2 || !where[0].is_number_integer() || !where[1].is_number_integer())
            return Fail(error, "\"model\" needs a cell [row, col]");
        PlaceHolderProperties* cell = CellAt(where[0].get<int>(), where[1].get<int>());
        if (!cell) return Fail(error, "no cell at " + where.dump() + " in this scene");
        if (!cmd.contains("play") || !cmd["play"].is_string())
            return Fail(error, "\"model\" needs \"play\": \"touch\", \"enter\", \"rewind\", \"first\" or \"last\"");
        double delay = 0;
        // The delay is checked whenever it is given, but just "first" and "last" use it; without
        // it they start with 0.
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
        // A cell without a model holder plays nothing, yet the command succeeds and its frame
        // still runs.
        if (holder) {
            if (play == "touch") holder->PlayAnimationForMouseDownAndEnter(false);
            else if (play == "enter") holder->PlayAnimationForMouseDownAndEnter(true);
            else if (play == "rewind") holder->PlayRewindAnimationForMouseDownAndEnter();
            else if (play == "first") holder->PlayFirstAnimationForStart(static_cast<float>(delay));
            else holder->PlayLastAnimationForStart(static_cast<float>(delay));
        }
        return Frames(1);
    }

    // Rounding to 3 decimals happens in double, so 0.1f is written as 0.1 and not as
    // 0.10000000149, and dumps stay easy to compare.
    static Record Vec(const mt::Vector3& v) {
        auto r = [](float f) { return std::round(static_cast<double>(f) * 1000.0) / 1000.0; };
        return Record::array({r(v.x), r(v.y), r(v.z)});
    }

    // Every node under the model's own object, depth first as the prefab lists them.
    static void Nodes(const mt::Transform& t, const std::string& path, Record& out) {
        // The model's own object has the empty path, its children their bare names, and deeper
        // nodes are joined with a slash, such as "body/wing". Siblings of the same name share a
        // path and are told apart by their order. The scale is the local one.
        Record node = {{"path", path},
                       {"active", t.gameObject().activeSelf()},
                       {"position", Vec(t.position())},
                       {"rotation", Vec(t.eulerAngles())},
                       {"scale", Vec(t.localScale())}};
        // The key is there just for nodes with a particle system, so its absence differs from
        // false.
        if (const auto* p = t.gameObject().GetComponent<mt::ParticleSystem>()) node["particle"] = p->isPlaying();
        out.push_back(node);
        for (const mt::Transform* child : t.children())
            Nodes(*child, path.empty() ? child->gameObject().name() : path + "/" + child->gameObject().name(), out);
    }

    bool DumpModels() {
        Record cells = Record::array();
        const mt::Scene& scene = mt::SceneManager::Get().GetActiveScene();
        for (size_t i = 0; i < scene.objectCount(); ++i) {
            const BoardCell* place = scene.object(i)->GetComponent<BoardCell>();
            const PlaceHolderProperties* cell = place ? place->placeHolder() : nullptr;
            const ModelHolderManager* holder = cell ? cell->_modelHolderManager.Get() : nullptr;
            const ModelAnimationBase* model = holder ? holder->_modelAnimationBase.Get() : nullptr;
            // Each link from the object to its model may be null, and one missing link leaves the
            // object out. The list therefore follows the scene's object order and holds just the
            // cells that have a model.
            if (!model) continue;
            Record nodes = Record::array();
            Nodes(model->transform(), "", nodes);
            cells.push_back({{"cell", {place->row, place->col}},
                             {"model", std::string(model->ModelClassName())},
                             {"playing",
                              {{"touch", model->SequenceMouseDown().IsPlaying()},
                               {"rewind", model->SequenceMouseDownRewind().IsPlaying()},
                               {"first", model->SequenceStartFirst().IsPlaying()},
                               {"last", model->SequenceStartLast().IsPlaying()}}},
                             {"nodes", nodes}});
        }
        // Written even when no cell has a model, with an empty list, so each such dump gives one
        // record.
        _log.Write({{"type", "models"}, {"cells", cells}});
        return true;
    }

    // Both belong to SimCommand::Run, which declares them ahead of the Sim.
    const Options& _options;
    EventLog& _log;
    std::unique_ptr<mt::OffscreenGl> _gl;  // only when a picture is asked for
    std::unique_ptr<mt::App> _app;
    std::unique_ptr<mt::HeadlessDriver> _driver;
    std::unique_ptr<mt::Graphics> _graphics;
    bool _pictureTaken = false;
    bool _pictureWritten = false;
    // Not owned; set in Setup once the app exists, and read after each frame.
    mt::RecordingAudioDevice* _audio = nullptr;
    // The source that last played the music clip, kept so that its stop can be recognised.
    mt::AudioSourceId _musicSource{};
    mt::EventHandle _haptics = 0;
    // The pointer as last sent to the driver, in pixels from the bottom left.
    mt::Vector2 _position{0, 0};
    bool _down = false;
};

}  // namespace

int SimCommand::Run(std::span<char*> args) {
    Options options;
    std::string error;
    if (!ParseOptions(args, options, error)) {
        std::cerr << "merge-trail sim: " << error << '\n';
        return 2;
    }
    std::ifstream scriptFile;
    // Standard input unless --script names a file. The stream object lives in this function, so
    // the pointer stays good for the whole run.
    std::istream* script = &std::cin;
    if (!options.script.empty()) {
        scriptFile.open(options.script);
        if (!scriptFile) {
            std::cerr << "merge-trail sim: " << options.script << ": cannot be read\n";
            return 2;
        }
        script = &scriptFile;
    }
    std::ofstream eventsFile;
    std::ostream* events = &std::cout;
    if (!options.events.empty()) {
        eventsFile.open(options.events);
        if (!eventsFile) {
            std::cerr << "merge-trail sim: " << options.events << ": cannot be written\n";
            return 2;
        }
        events = &eventsFile;
    }
    EventLog log(*events);
    // Every folder the game reads (levels, sounds, the scene list) follows the assets folder.
    if (options.assetsDir.empty()) options.assetsDir = mt::AppPaths::FindAssetsDir();
    // Log text goes into the records through the sink below; the console may be where the records
    // themselves are written.
    mt::Log::SetConsoleEnabled(false);
    const mt::Log::SinkId sink = mt::Log::AddSink([&log](mt::LogLevel level, std::string_view text) {
        // A record is stamped with the engine's time, so text logged while no engine exists has to
        // be dropped, as must debug text.
        if (level == mt::LogLevel::Debug || !mt::Engine::TryGet()) return;
        log.Write({{"type", "log"}, {"level", level == mt::LogLevel::Error ? "error" : "info"}, {"text", text}});
    });
    int code = 0;
    {
        // The inner block ends the Sim before the flush and while the sink is in place, so records
        // made as the scenes unload are still written.
        Sim sim(options, log);
        if (!sim.Setup(error)) {
            std::cerr << "merge-trail sim: " << error << '\n';
            code = 2;
        }
        std::string line;
        // The number counts blank lines too, so a message gives the line's true place in the
        // script. The code is tested before getline, so after a failed Setup or a bad command no
        // further line is read.
        for (int number = 1; code == 0 && std::getline(*script, line); ++number) {
            // The carriage return is in the set so that an empty line with Windows line ends
            // counts as blank.
            if (line.find_first_not_of(" \t\r") == std::string::npos) continue;
            // Each line is its own small document, capped like every file the game reads.
            json cmd;
            std::string parseError;
            const bool parsed = mt::CappedJson::Parse(line, "", {kMaxScriptLine, 8}, cmd, parseError);
            if (!parsed || !sim.Run(cmd, error)) {
                // Parse was given an empty name for the document, and the first two characters of
                // its message are left out here. Messages from Run are printed whole.
                std::cerr << "merge-trail sim: script line " << number << ": "
                          << (parsed ? error : parseError.substr(2)) << '\n';
                code = 2;
            }
        }
        // Skipped after a script error, so a bad script does not run on to its picture; one
        // already taken by then stays on disk.
        if (code == 0 && !sim.Finish(error)) {
            std::cerr << "merge-trail sim: " << error << '\n';
            code = 1;
        }
    }
    log.Flush();
    // The sink refers to the local log, so it has to go before this function returns.
    mt::Log::RemoveSink(sink);
    return code;
}
