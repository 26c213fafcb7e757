#pragma once
// Persistent singleton whose instance only the services module may read: the accessor asks for
// the module's key. No service derives from it yet; it is the base for one that must be
// reachable only from inside the services module.
#include "services/ModuleKey.h"
#include "services/PersistentSingletonBehaviourProtected.h"

namespace TovrinSDK {

template <class T>
class PersistentSingletonBehaviourInternal : public PersistentSingletonBehaviourProtected<T> {
public:
    static T* Instance(ModuleKey) { return PersistentSingletonBehaviourProtected<T>::instance(); }

protected:
    PersistentSingletonBehaviourInternal() = default;
};

}  // namespace TovrinSDK
