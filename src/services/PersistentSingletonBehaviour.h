#pragma once
// Persistent singleton whose instance anyone may read.
#include "services/PersistentSingletonBehaviourProtected.h"

namespace TovrinSDK {

template <class T>
class PersistentSingletonBehaviour : public PersistentSingletonBehaviourProtected<T> {
public:
    static T* Instance() { return PersistentSingletonBehaviourProtected<T>::instance(); }

protected:
    PersistentSingletonBehaviour() = default;
};

}  // namespace TovrinSDK
