#pragma once
// Writes the records of one outside-service client to its outbox: each record gets the
// service name, a sequence number, the time and the run's session id (see docs/outbox.md).
#include <memory>
#include <string>
#include <string_view>

#include <nlohmann/json_fwd.hpp>

#include "platform/device/Outbox.h"

namespace mt {

class RecordWriter {
public:
    explicit RecordWriter(std::string service);

    void Use(std::unique_ptr<Outbox> outbox);
    Outbox& outbox() { return *_outbox; }
    // Adds the common fields to fields and appends it. A failing outbox is reported once, until
    // it works again; the game goes on either way. Records lost meanwhile are counted, and the
    // next record written carries the count ("lost").
    void Write(nlohmann::json& fields);
    uint64_t lost() const { return _lost; }

private:
    std::string _service;
    std::unique_ptr<Outbox> _outbox;
    uint64_t _sequence = 0;
    uint64_t _lost = 0;  // records lost since the last one written
};

}  // namespace mt
