#pragma once
// What the game's scenes carry besides their own content. The boot scene holds the outside
// services, once for the whole run: the persistent ones stay across every later load, so the
// social SDK hears one app activation per start and per resume. Every scene holds a
// LevelManager that sets the level to wrap back to, and each level scene its level label.
#include "platform/core/Ref.h"
#include "platform/ui/Text.h"

namespace mt {
class Scene;
}
class UIShowLevel;

class LevelServices {
public:
    // The boot scene's: AdsManager and FBManager (they stay for the whole run), SDKAnalyticsControl
    // (opens the analytics session), GDPRControl, and a LevelManager.
    static void Add(mt::Scene& scene);
    // A LevelManager set from the build file.
    static void AddLevelManager(mt::Scene& scene);
    // The level label over the two texts that show "Level {n}". Exactly one per level scene:
    // it reports the level start. Put it before the scene's other objects.
    static UIShowLevel* AddLevelLabel(mt::Scene& scene, mt::Ref<mt::ui::Text> inGameLabel,
                                      mt::Ref<mt::ui::Text> winScreenLabel);
};
