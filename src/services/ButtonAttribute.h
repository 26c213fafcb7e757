#pragma once
// Names a method for an inspector button in scene tools. It does nothing while the game runs.
#include <string>

namespace TovrinSDK {

class ButtonAttribute {
public:
    explicit ButtonAttribute(std::string methodName) : _methodName(std::move(methodName)) {}
    const std::string& MethodName() const { return _methodName; }

private:
    std::string _methodName;
};

}  // namespace TovrinSDK
