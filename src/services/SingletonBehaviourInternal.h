#pragma once
// Scene-bound singleton whose instance only the services module may read: the accessor asks for
// the module's key.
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
