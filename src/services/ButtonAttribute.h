#pragma once
// Names a method for an inspector button in scene tools. It does nothing while the game runs,
// and nothing uses it yet: it is kept for the scene tools' button list.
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
