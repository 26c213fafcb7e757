#pragma once
// Calls a message on every enabled component of an object, in component order. A receiver may
// destroy components or the object itself: the walk stops as soon as the object is gone.
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace mt {

class GameObjectMessage {
public:
    template <class Call>
    static void Send(GameObject& object, Call&& call) {
        const Ref<GameObject> alive(&object);
        for (size_t i = 0; alive && i < object.components().size(); ++i) {
            Component* c = object.components()[i].get();
            if (c->destroyed() || !c->isActiveAndEnabled()) continue;
            call(*c);
        }
    }
};

}  // namespace mt
