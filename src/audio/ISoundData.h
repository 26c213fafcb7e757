#pragma once
// A sound record that can be found by name.
#include <string>

class ISoundData {
public:
    virtual ~ISoundData() = default;
    virtual const std::string& DataName() const = 0;
};
