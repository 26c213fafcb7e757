#pragma once
// What the player looks at, by name, as the state record's "screen" gives it: "level", "map",
// "settings", "editor", "boot". One per scene, set as the scene is built; an overlay that takes
// over the scene's screen (settings over the map) changes it while it is up. A scene without
// one reports its scene name.
#include <string>

#include "platform/core/Component.h"

class ScreenName : public mt::Component {
public:
    std::string name;

    void Awake() override;
    void OnDestroy() override;

    // The open scene's screen.
    static std::string Current();
    // Sets the open scene's screen (an overlay coming up or going).
    static void Set(const std::string& name);
    // Adds the component to a scene object.
    static void Add(mt::GameObject& object, std::string name);
};
