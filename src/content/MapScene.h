#pragma once
// Builds the map (a side scene beside the levels): its camera and light, the scrolling list of
// chapters and level tiles with the entries of other modes above them, the top bar with the
// stars total and the gear, the locked note, and the settings over it all.
namespace mt {
class Scene;
}

class MapScene {
public:
    static void Build(mt::Scene& scene);
};
