#pragma once
// A mesh renderer whose mesh carries blend shapes, mixed in by weight (0 none, 100 full).
#include <vector>

#include "platform/render/MeshRenderer.h"

namespace mt {

class SkinnedMeshRenderer : public MeshRenderer {
public:
    SkinnedMeshRenderer();
    explicit SkinnedMeshRenderer(std::shared_ptr<const Mesh> mesh, const Material& material = Material());

    // Weights outside 0..100 are kept as given (they over- or under-shoot the shape);
    // negative indices are ignored.
    void SetBlendShapeWeight(int index, float weight);
    float GetBlendShapeWeight(int index) const;
    const std::vector<float>& blendShapeWeights() const { return _weights; }
    // Bumped whenever a weight changes, so the blended vertices are rebuilt only then.
    uint64_t weightsVersion() const { return _weightsVersion; }

private:
    std::vector<float> _weights;
    uint64_t _weightsVersion = 0;
};

}  // namespace mt
