#pragma once
// Turns a line's points into a ribbon facing the camera, with round corners and ends.
#include <vector>

#include "platform/render/FrameData.h"
#include "platform/render/LineRenderer.h"

namespace mt {

class LineBuilder {
public:
    struct View {
        Vector3 position;
        Vector3 forward;
        bool orthographic;
    };
    // Appends the ribbon's triangles; the points are already in world space.
    static void Build(const LineRenderer& line, const std::vector<Vector3>& worldPoints, const View& view,
                      std::vector<StreamVertex>& vertices, std::vector<uint32_t>& indices);
};

}  // namespace mt
