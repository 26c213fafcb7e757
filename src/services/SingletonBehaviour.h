#pragma once
// Scene-bound singleton whose instance anyone may read.
#include "services/SingletonBehaviourProtected.h"

namespace TovrinSDK {

template <class T>
class SingletonBehaviour : public SingletonBehaviourProtected<T> {
public:
    static T* Instance() { return SingletonBehaviourProtected<T>::instance(); }

protected:
    SingletonBehaviour() = default;
};

}  // namespace TovrinSDK
