#pragma once
// The boot scene (build index 0, "boot"): the loading screen, the sound and music controllers
// and the services, which then stay for the whole run.
namespace mt {
class Scene;
}
class LevelLoading;

class BootScene {
public:
    static constexpr const char* kName = "boot";
    static void Build(mt::Scene& scene);
};
