#pragma once
// Scene queries over the live colliders.
#include <limits>

#include "platform/physics/LayerMask.h"
#include "platform/physics/RaycastHit.h"
#include "platform/core/Ray.h"

namespace mt {

class Physics {
public:
    // Every layer but "Ignore Raycast".
    static constexpr int kDefaultRaycastLayers = ~LayerMask::Of(2);

    // Nearest hit on a collider that takes part and whose layer is in the mask. Rays that start
    // inside a collider do not hit it. False for a zero direction or a negative distance.
    static bool Raycast(const Ray& ray, RaycastHit& hit, float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = kDefaultRaycastLayers);
    static bool Raycast(const Ray& ray, float maxDistance = std::numeric_limits<float>::infinity(),
                        int layerMask = kDefaultRaycastLayers);
};

}  // namespace mt
