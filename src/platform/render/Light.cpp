/*
 * Lights join a shared list on construction and leave it on destruction; the earliest usable one
 * becomes the main light.
 */
#include "platform/render/Light.h"

#include <algorithm>

namespace mt {
namespace {
std::vector<Light*>& Lights() {
    static std::vector<Light*> lights;
    return lights;
}
}  // namespace

Light::Light() { Lights().push_back(this); }
Light::~Light() { std::erase(Lights(), this); }

Light* Light::main() {
    for (Light* l : Lights())
        if (l->isActiveAndEnabled() && !l->destroyed()) return l;
    return nullptr;
}

}  // namespace mt
