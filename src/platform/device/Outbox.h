#pragma once
// Where the outside-service clients leave their records, one JSON object per line, until
// something delivers them: a file in the data folder, a localStorage key, memory.
#include <string>
#include <string_view>

namespace mt {

class Outbox {
public:
    virtual ~Outbox() = default;
    // Adds one record (without its line end). False when it could not be kept.
    virtual bool Append(std::string_view record, std::string& error) = 0;
    virtual std::string Describe() const = 0;
};

}  // namespace mt
