#pragma once
// Appends to a JSON Lines file. Each record goes out in one write, so a crash can at worst cut
// the last line short; readers skip a last line that does not parse.
#include "platform/device/Outbox.h"

namespace mt {

class FileOutbox : public Outbox {
public:
    explicit FileOutbox(std::string path) : _path(std::move(path)) {}
    bool Append(std::string_view record, std::string& error) override;
    std::string Describe() const override { return _path; }

private:
    std::string _path;
};

}  // namespace mt
