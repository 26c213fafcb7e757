#pragma once
// A directional light: shines along its object's forward (+Z) direction. The first enabled one
// lights the scene; with none, a soft light from the upper left is used.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

namespace mt {

class Light : public Component {
public:
    Light();
    ~Light() override;

    Color color{1, 0.98f, 0.95f, 1};
    float intensity = 0.6f;  // suits the soft wrapped shading; ambient light adds the rest

    static Light* main();
};

}  // namespace mt
