#pragma once
// The boot scene (build index 0, "boot"): the loading screen, the sound and music controllers
// and the services, which then stay for the whole run.
#include <string>

namespace mt {
class Scene;
}
class LevelLoading;

class BootScene {
public:
    static constexpr const char* kName = "boot";
    // assetsDir: where the sounds are (the app's settings).
    static void Build(mt::Scene& scene, const std::string& assetsDir);
};
