#pragma once
// Keeps records in memory: for tests and runs that must leave nothing behind.
#include <vector>

#include "platform/device/Outbox.h"

namespace mt {

class MemoryOutbox : public Outbox {
public:
    bool Append(std::string_view record, std::string& /*error*/) override {
        lines.emplace_back(record);
        return true;
    }
    std::string Describe() const override { return "outbox in memory"; }

    std::vector<std::string> lines;
};

}  // namespace mt
