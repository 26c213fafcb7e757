/*
 * Stamps a client's JSON record with common fields and appends it to the outbox, keeping count of
 * failures. Until Use supplies another outbox, records go to memory, so Write has a target from
 * construction on.
 */
#include "platform/device/RecordWriter.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <nlohmann/json.hpp>
#include <random>

#include "platform/core/Log.h"
#include "platform/device/MemoryOutbox.h"

namespace mt {
namespace {

// One id per run of the app, shared by every client, so a reader can group a run's records.
const std::string& SessionId() {
    static const std::string id = [] {
        // Random device values are mixed with the clock to seed the generator; its first output
        // becomes 16 hex digits, which with the terminator fill the 17-byte buffer.
        std::random_device device;
        std::mt19937_64 random((static_cast<uint64_t>(device()) << 32) ^ device() ^
                               static_cast<uint64_t>(std::chrono::system_clock::now().time_since_epoch().count()));
        char buf[17];
        std::snprintf(buf, sizeof buf, "%016llx", static_cast<unsigned long long>(random()));
        return std::string(buf);
    }();
    return id;
}

std::string UtcNow() {
    using namespace std::chrono;
    const auto now = system_clock::now();
    const std::time_t seconds = system_clock::to_time_t(now);
    // Only the part below a second is kept: 12345 ms leaves 345, printed as ".345Z" after the
    // seconds.
    const auto millis = duration_cast<milliseconds>(now.time_since_epoch()).count() % 1000;
    std::tm parts{};
    gmtime_r(&seconds, &parts);
    char buf[40];
    const size_t n = std::strftime(buf, sizeof buf, "%Y-%m-%dT%H:%M:%S", &parts);
    std::snprintf(buf + n, sizeof buf - n, ".%03dZ", static_cast<int>(millis));
    return buf;
}

}  // namespace

RecordWriter::RecordWriter(std::string service)
    : _service(std::move(service)), _outbox(std::make_unique<MemoryOutbox>()) {}

void RecordWriter::Use(std::unique_ptr<Outbox> outbox) {
    _outbox = std::move(outbox);
    // Losses belong to the outbox being replaced; the sequence number runs on.
    _lost = 0;
}

void RecordWriter::Write(nlohmann::json& fields) {
    fields["service"] = _service;
    // Lost records use up a number too: if 6 and 7 fail, 8 is the next written and carries "lost"
    // 2.
    fields["seq"] = ++_sequence;
    fields["time"] = UtcNow();
    fields["session"] = SessionId();
    // The first record that gets through after a failure says how many were lost before it.
    if (_lost > 0) fields["lost"] = _lost;
    std::string error;
    // Invalid UTF-8 in a field is replaced, where the default handler would throw.
    if (_outbox->Append(fields.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace), error)) {
        if (_lost > 0)
            Log::Info(_service + " outbox " + _outbox->Describe() + ": written again; " + std::to_string(_lost) +
                      " record(s) were lost");
        _lost = 0;
        return;
    }
    if (_lost == 0) Log::Error(_service + " outbox " + _outbox->Describe() + ": record lost: " + error);
    ++_lost;
}

}  // namespace mt
