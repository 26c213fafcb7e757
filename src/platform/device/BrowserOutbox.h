#pragma once
// Appends lines to the text under one localStorage key.
#include "platform/device/Outbox.h"

namespace mt {

class BrowserOutbox : public Outbox {
public:
    explicit BrowserOutbox(std::string key) : _key(std::move(key)) {}
    bool Append(std::string_view record, std::string& error) override;
    std::string Describe() const override { return "localStorage \"" + _key + "\""; }

private:
    std::string _key;
};

}  // namespace mt
