#pragma once
// What every scene of the game carries besides its own content: the outside services, the
// LevelManager that sets the level to wrap back to, and (in level scenes) the level label.
// The boot scene holds them too, so they are alive before the first level asks for them.
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace mt {
class Scene;
}
class UIShowLevel;

class LevelServices {
public:
    // AdsManager and FBManager (the first copies stay for the whole run, later ones remove
    // themselves), SDKAnalyticsControl, GDPRControl and a LevelManager set from the build file.
    static void Add(mt::Scene& scene);
    // The level label over the two texts that show "Level {n}". Exactly one per level scene:
    // it reports the level start. Put it before the scene's other objects.
    static UIShowLevel* AddLevelLabel(mt::Scene& scene, mt::Ref<mt::ui::Text> inGameLabel,
                                      mt::Ref<mt::ui::Text> winScreenLabel);
};
