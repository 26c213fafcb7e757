#pragma once
// Scene-bound singleton whose instance only the services module may read: the accessor asks for
// the module's key. No service derives from it yet; it is the base for one that must be
// reachable only from inside the services module.
#include "services/ModuleKey.h"
#include "services/SingletonBehaviourProtected.h"

namespace TovrinSDK {

template <class T>
class SingletonBehaviourInternal : public SingletonBehaviourProtected<T> {
public:
    static T* Instance(ModuleKey) { return SingletonBehaviourProtected<T>::instance(); }

protected:
    SingletonBehaviourInternal() = default;
};

}  // namespace TovrinSDK
