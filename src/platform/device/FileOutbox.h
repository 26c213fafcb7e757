#pragma once
// Appends to a JSON Lines file. Each record is written whole or not at all: a write cut short
// (a full disk) is taken back, and a line cut short by a crash is closed before the next record,
// so readers need only skip a last line that does not parse.
//
// As with the preferences, nothing is written through a link: a symbolic link, a second hard
// link or anything but a regular file in the outbox's place is refused, not followed.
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
