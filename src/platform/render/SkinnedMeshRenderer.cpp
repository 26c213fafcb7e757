/*
 * Stores blend shape weights in a list that grows on demand and counts real changes, so users of
 * the weights can tell when to rebuild.
 */
#include "platform/render/SkinnedMeshRenderer.h"

namespace mt {

SkinnedMeshRenderer::SkinnedMeshRenderer() : MeshRenderer(RendererKind::SkinnedMesh, nullptr) {}

SkinnedMeshRenderer::SkinnedMeshRenderer(std::shared_ptr<const Mesh> m, const Material& mat)
    : MeshRenderer(RendererKind::SkinnedMesh, std::move(m)) {
    SetMaterial(mat);
}

void SkinnedMeshRenderer::SetBlendShapeWeight(int index, float weight) {
    if (index < 0) return;
    const auto i = static_cast<size_t>(index);
    // Setting index 3 first makes four weights; the new zeros match what the getter reports for
    // missing ones.
    if (i >= _weights.size()) _weights.resize(i + 1, 0.0f);
    if (_weights[i] == weight) return;
    _weights[i] = weight;
    ++_weightsVersion;
}

float SkinnedMeshRenderer::GetBlendShapeWeight(int index) const {
    if (index < 0 || static_cast<size_t>(index) >= _weights.size()) return 0.0f;
    return _weights[static_cast<size_t>(index)];
}

}  // namespace mt
