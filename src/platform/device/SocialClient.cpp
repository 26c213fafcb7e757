/*
 * Keeps one writer and an initialised flag for the whole process, both created on first use.
 */
#include "platform/device/SocialClient.h"

#include <nlohmann/json.hpp>

#include "platform/device/RecordWriter.h"

namespace mt {
namespace {

struct State {
    RecordWriter writer{"social"};
    bool initialised = false;
};

State& Get() {
    static State s;
    return s;
}

}  // namespace

void SocialClient::Use(std::unique_ptr<Outbox> outbox) {
    Get().writer.Use(std::move(outbox));
    // The new outbox has no initialise record yet, so the next Initialise writes one again.
    Get().initialised = false;
}

Outbox& SocialClient::outbox() { return Get().writer.outbox(); }

bool SocialClient::IsInitialised() { return Get().initialised; }

void SocialClient::Initialise(std::function<void()> onInitialised) {
    if (!Get().initialised) {
        // Set before the callback runs, so a callback that calls Initialise again adds no second
        // record.
        Get().initialised = true;
        nlohmann::json record = {{"event", "initialise"}};
        Get().writer.Write(record);
    }
    if (onInitialised) onInitialised();
}

void SocialClient::ActivateApp() {
    nlohmann::json record = {{"event", "activate_app"}};
    Get().writer.Write(record);
}

}  // namespace mt
