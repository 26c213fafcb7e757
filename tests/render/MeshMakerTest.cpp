// Shaped meshes: closed shapes enclose the volume they should, wound outwards; blend pairs
// reach their target at full weight.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/render/MeshMaker.h"

namespace {

// Signed volume of a closed mesh: positive when every triangle faces outwards.
float Volume(const mt::Mesh& m) {
    double v = 0;
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const mt::Vector3 &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &c = m.vertices[m.indices[i + 2]];
        v += glm::dot(a, glm::cross(b, c)) / 6.0;
    }
    return static_cast<float>(v);
}

// Each vertex normal points the way its triangles face (no inside-out shading).
bool NormalsAgreeWithWinding(const mt::Mesh& m) {
    for (size_t i = 0; i + 2 < m.indices.size(); i += 3) {
        const mt::Vector3 &a = m.vertices[m.indices[i]], &b = m.vertices[m.indices[i + 1]], &c = m.vertices[m.indices[i + 2]];
        const mt::Vector3 face = glm::cross(b - a, c - a);
        if (glm::length(face) < 1e-7f) continue;
        for (int k = 0; k < 3; ++k)
            if (glm::dot(face, m.normals[m.indices[i + k]]) < 0) return false;
    }
    return true;
}

TEST(MeshMaker, ClosedShapesEncloseTheirVolumeFacingOutwards) {
    const float ring16 = 0.5f * 0.5f * 8.0f * std::sin(2.0f * 3.14159265f / 16.0f);  // area of a 16-gon of radius 0.5
    struct Case {
        const char* what;
        mt::Mesh mesh;
        float volume;
        float tolerance;
    };
    const Case cases[] = {
        {"lathed cylinder, both ends capped", mt::MeshMaker::Lathe({{0.5f, 0}, {0.5f, 1}}, 16, true, true), ring16, 1e-3f},
        {"lathed cone to an apex", mt::MeshMaker::Lathe({{0.5f, 0}, {0, 1}}, 16, true, false), ring16 / 3, 1e-3f},
        // A cup: out, up, over the rim, down the inside, closed across the inner floor.
        {"lathed cup", mt::MeshMaker::Lathe({{0, 0}, {0.5f, 0}, {0.5f, 1}, {0.4f, 1}, {0.4f, 0.1f}, {0, 0.1f}}, 16),
         ring16 * 1.0f - ring16 * 0.64f * 0.9f, 1e-3f},
        {"extruded square", mt::MeshMaker::Extrude({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0f), 1.0f, 1e-4f},
        {"extruded square wound clockwise", mt::MeshMaker::Extrude({{0, 0}, {0, 1}, {1, 1}, {1, 0}}, 1.0f), 1.0f, 1e-4f},
        {"extruded concave L", mt::MeshMaker::Extrude({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}, 0.5f), 1.5f, 1e-4f},
        // The chamfers take off a sliver along every rim: less than the plain block, more than the core.
        {"bevelled square", mt::MeshMaker::Extrude({{0, 0}, {1, 0}, {1, 1}, {0, 1}}, 1.0f, 0.1f), 0.9f, 0.08f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        ASSERT_TRUE(c.mesh.IsValid());
        EXPECT_NEAR(Volume(c.mesh), c.volume, c.tolerance);
        EXPECT_TRUE(NormalsAgreeWithWinding(c.mesh));
    }
}

TEST(MeshMaker, OutlinesThatCrossOrEncloseNothingGiveNoMesh) {
    EXPECT_TRUE(mt::MeshMaker::Triangulate({{0, 0}, {1, 1}, {1, 0}, {0, 1}}).empty());
    EXPECT_TRUE(mt::MeshMaker::Triangulate({{0, 0}, {1, 1}, {2, 2}}).empty());
    EXPECT_TRUE(mt::MeshMaker::Extrude({{0, 0}, {1, 0}}, 1.0f).indices.empty());
    EXPECT_EQ(mt::MeshMaker::Triangulate({{0, 0}, {2, 0}, {2, 1}, {1, 1}, {1, 2}, {0, 2}}).size(), 12u);
}

TEST(MeshMaker, ABlendPairReachesItsTargetAtFullWeight) {
    const mt::Mesh stem = mt::MeshMaker::Extrude({{-0.05f, 0}, {0.05f, 0}, {0.05f, 1}, {-0.05f, 1}}, 0.1f);
    const mt::Mesh bent = mt::MeshMaker::Bent(stem, 90);
    mt::Mesh pair;
    ASSERT_TRUE(mt::MeshMaker::BlendPair(stem, bent, "bend", pair));
    ASSERT_EQ(pair.blendShapeCount(), 1);
    std::vector<mt::Vector3> v, n;
    std::vector<mt::Color> c;
    pair.Blend({100}, v, n, c);
    for (size_t i = 0; i < v.size(); ++i) EXPECT_NEAR(glm::distance(v[i], bent.vertices[i]), 0, 1e-5f);
    pair.Blend({0}, v, n, c);
    for (size_t i = 0; i < v.size(); ++i) EXPECT_EQ(v[i], stem.vertices[i]);
    // The bend keeps the foot and lays the top over: the tip turns a quarter about the foot.
    float topY = 0;
    for (const mt::Vector3& p : bent.vertices) topY = std::max(topY, p.y);
    EXPECT_LT(topY, 0.7f);
    // Different shapes cannot pair.
    EXPECT_FALSE(mt::MeshMaker::BlendPair(stem, mt::MeshMaker::Lathe({{0.5f, 0}, {0.5f, 1}}), "x", pair));
    // Squash and swell keep the vertex count, so they pair with their source.
    EXPECT_TRUE(mt::MeshMaker::BlendPair(stem, mt::MeshMaker::Squashed(stem, {1.2f, 0.3f, 1.2f}), "flat", pair));
    EXPECT_TRUE(mt::MeshMaker::BlendPair(stem, mt::MeshMaker::Inflated(stem, 0.05f), "swell", pair));
}

}  // namespace
