/*
 * Turns each analytics event into a small JSON record and passes it to one RecordWriter, which
 * adds the common fields and appends it to the current outbox. The writer and the initialised flag
 * live in a single process-wide state, built on first use. Events are written whether or not
 * Initialise has run.
 */
#include "platform/device/AnalyticsClient.h"

#include <nlohmann/json.hpp>

#include "platform/device/RecordWriter.h"

namespace mt {
namespace {

struct State {
    RecordWriter writer{"analytics"};
    bool initialised = false;
};

State& Get() {
    static State s;
    return s;
}

}  // namespace

void AnalyticsClient::Use(std::unique_ptr<Outbox> outbox) {
    Get().writer.Use(std::move(outbox));
    // A new outbox has no opening record yet, so the next Initialise writes one there.
    Get().initialised = false;
}

Outbox& AnalyticsClient::outbox() { return Get().writer.outbox(); }

void AnalyticsClient::Initialise() {
    if (Get().initialised) return;
    // Set before the write, so a lost opening record is not tried again.
    Get().initialised = true;
    nlohmann::json record = {{"event", "initialise"}};
    Get().writer.Write(record);
}

bool AnalyticsClient::IsInitialised() { return Get().initialised; }

void AnalyticsClient::ProgressionEvent(ProgressionStatus status, std::string_view progressionId) {
    nlohmann::json record = {{"event", "progression"}, {"status", StatusName(status)}, {"id", progressionId}};
    Get().writer.Write(record);
}

void AnalyticsClient::DesignEvent(std::string_view eventId) {
    nlohmann::json record = {{"event", "design"}, {"id", eventId}};
    Get().writer.Write(record);
}

void AnalyticsClient::HelpEvent(std::string_view event, std::string_view levelId, std::string_view answer) {
    nlohmann::json record = {{"event", event}, {"id", levelId}};
    // Without an answer the key is left out, not written as an empty string.
    if (!answer.empty()) record["answer"] = answer;
    Get().writer.Write(record);
}

const char* AnalyticsClient::StatusName(ProgressionStatus status) {
    switch (status) {
        case ProgressionStatus::Start: return "start";
        case ProgressionStatus::Complete: return "complete";
        case ProgressionStatus::Fail: return "fail";
    }
    return "unknown";
}

}  // namespace mt
