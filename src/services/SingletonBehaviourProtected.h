#pragma once
// Scene-bound singleton: the copy that woke last is the class-wide instance. One slot per
// concrete type T (always the subclass itself).
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace TovrinSDK {

template <class T>
class SingletonBehaviourProtected : public mt::Component {
public:
    // Subclasses that wake too run this first.
    void Awake() override {
        validRef = false;
        _instance.Reset(static_cast<T*>(this));
        validRef = true;
    }

protected:
    SingletonBehaviourProtected() = default;
    // Reads as none until a copy wakes, and once the registered copy is destroyed.
    static T* instance() { return _instance.Get(); }
    bool IsRefValid() const { return validRef; }

private:
    inline static mt::Ref<T> _instance;
    bool validRef = false;
};

}  // namespace TovrinSDK
