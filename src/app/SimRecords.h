#pragma once
// What the sim writes: the event log's records, the outbox and stored preferences it watches,
// and the read-outs of the board's models (formats in docs/sim.md).
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <ostream>
#include <string>
#include <string_view>

#include "board/GameManager.h"
#include "platform/device/Outbox.h"
#include "platform/storage/PreferencesBackend.h"

using SimRecord = nlohmann::ordered_json;

// Writes one record per line, stamped with the game time.
class EventLog {
public:
    explicit EventLog(std::ostream& out) : _out(out) {}
    void Write(const SimRecord& record);
    void Flush() { _out.flush(); }

private:
    std::ostream& _out;
};

// Progression events as the analytics client hands them to its outbox, which still gets them.
class AnalyticsRecords : public mt::Outbox {
public:
    AnalyticsRecords(EventLog& log, std::unique_ptr<mt::Outbox> outbox) : _log(log), _outbox(std::move(outbox)) {}
    bool Append(std::string_view record, std::string& error) override;
    std::string Describe() const override { return _outbox->Describe(); }

private:
    EventLog& _log;
    std::unique_ptr<mt::Outbox> _outbox;
};

// Stored preferences (in memory, or the player's file with --data-dir); every save reports the
// keys whose values changed.
class PrefsRecords : public mt::PreferencesBackend {
public:
    PrefsRecords(EventLog& log, std::unique_ptr<mt::PreferencesBackend> store);
    mt::StoredText Read() override { return _store->Read(); }
    bool Write(std::string_view text, std::string& error) override;
    std::optional<std::string> SetAside() override {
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

// The cells of a path as [[row, col], ...].
SimRecord PathJson(PlaceHolderArray path);
// Every model on the board of the active scene, node by node.
SimRecord ModelsRecord();
// The player's progress: the stored level, the furthest level reached, the best stars by level.
SimRecord ProgressRecord();
