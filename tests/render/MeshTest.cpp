/*
 * Checks mesh data on the CPU, without a GL context: the built-in primitives for winding, normals
 * and size, and Mesh itself for blending, ids, validity and submeshes. The primitives tests run
 * shapes through tables, the first of them handing each mesh to a shared winding check. The Mesh
 * tests start from a quad or a cube, whose simple numbers let the expected results be worked out
 * by hand.
 */
#include <gtest/gtest.h>

#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"

namespace mt {
namespace {

// Every triangle must wind counter-clockwise seen from the side its vertex normals face, or
// back-face culling would eat visible faces.
void ExpectOutwardWinding(const Mesh& m, const char* name) {
    // Checked first because the loop below uses the indices without bounds checks. A failed
    // assertion leaves this helper alone, so the caller still goes on to its other shapes.
    ASSERT_TRUE(m.IsValid()) << name;
    ASSERT_GT(m.triangleCount(), 0u) << name;
    int wrong = 0;
    for (size_t i = 0; i < m.indices.size(); i += 3) {
        const Vector3 a = m.vertices[m.indices[i]], b = m.vertices[m.indices[i + 1]], c = m.vertices[m.indices[i + 2]];
        // Points to the side from which a, b, c run counter-clockwise: (0,0,0), (1,0,0), (0,1,0)
        // gives +Z.
        const Vector3 face = glm::cross(b - a, c - a);
        if (glm::length(face) < 1e-9f) continue;  // degenerate (sphere poles)
        // Left unnormalised, since just the sign of the dot product counts. A face at right angles
        // to its normals is counted as wrong too.
        const Vector3 n = m.normals[m.indices[i]] + m.normals[m.indices[i + 1]] + m.normals[m.indices[i + 2]];
        if (glm::dot(face, n) <= 0) ++wrong;
    }
    EXPECT_EQ(wrong, 0) << name;
    for (const Vector3& n : m.normals) ASSERT_NEAR(glm::length(n), 1.0f, 1e-3f) << name;
}

TEST(PrimitivesTest, EveryPrimitiveIsValidAndFacesOutwards) {
    const std::pair<PrimitiveType, const char*> types[] = {
        {PrimitiveType::Cube, "cube"},       {PrimitiveType::Sphere, "sphere"}, {PrimitiveType::Cylinder, "cylinder"},
        {PrimitiveType::Cone, "cone"},       {PrimitiveType::Capsule, "capsule"}, {PrimitiveType::Torus, "torus"},
        {PrimitiveType::Plane, "plane"},     {PrimitiveType::Quad, "quad"},     {PrimitiveType::RoundedBox, "rounded box"},
        {PrimitiveType::Pocket, "pocket"},
    };
    for (auto [type, name] : types) ExpectOutwardWinding(*Primitives::Get(type), name);
    ExpectOutwardWinding(Primitives::RoundedBox({2, 0.5f, 1}, 0.2f, 6), "flat rounded box");
    // A radius of half the side leaves no flat part on any face, the extreme case of rounding.
    ExpectOutwardWinding(Primitives::RoundedBox({1, 1, 1}, 0.5f, 6), "fully rounded box");
}

TEST(PrimitivesTest, SizesFollowTheUsualConventions) {
    struct Row {
        PrimitiveType type;
        Vector3 size;
    };
    // Full extents, not half: the cylinder and capsule are 2 high, the plane is 10 by 10 without
    // thickness, and the quad is flat in Z.
    const Row rows[] = {
        {PrimitiveType::Cube, {1, 1, 1}},      {PrimitiveType::Sphere, {1, 1, 1}}, {PrimitiveType::Cylinder, {1, 2, 1}},
        {PrimitiveType::Capsule, {1, 2, 1}},   {PrimitiveType::Plane, {10, 0, 10}}, {PrimitiveType::Quad, {1, 1, 0}},
        {PrimitiveType::RoundedBox, {1, 1, 1}}, {PrimitiveType::Cone, {1, 1, 1}},
    };
    for (const Row& r : rows) {
        const Bounds b = Primitives::Get(r.type)->bounds();
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(b.size()[k], r.size[k], 1e-3f) << Primitives::Get(r.type)->name << " axis " << k;
        for (int k = 0; k < 3; ++k) EXPECT_NEAR(b.center[k], 0, 1e-3f) << Primitives::Get(r.type)->name;
    }
    // The quad faces -Z, towards a camera that looks along +Z.
    EXPECT_EQ(Primitives::Get(PrimitiveType::Quad)->normals[0], Vector3(0, 0, -1));
}

TEST(MeshTest, BlendMixesShapesByWeightAndCopiesGetFreshIds) {
    Mesh m = Primitives::Quad();
    BlendShape lift{"lift", std::vector<Vector3>(m.vertexCount(), Vector3(0, 0, -1)), {}};
    m.blendShapes.push_back(lift);
    ASSERT_TRUE(m.IsValid());
    m.blendShapes[0].deltaColors.assign(m.vertexCount(), Color(-0.6f, -0.6f, -0.6f, 0));
    std::vector<Vector3> v, n;
    std::vector<Color> c;
    // Weights are percentages: 50 moves z from 0 to -0.5. A mesh without colours blends from
    // white, so red becomes 1 - 0.6 * 0.5 = 0.7 and alpha stays 1.
    m.Blend({50}, v, n, c);
    EXPECT_FLOAT_EQ(v[0].z, -0.5f);
    ASSERT_EQ(c.size(), m.vertexCount()) << "a colour shape gives a mesh without colours some";
    EXPECT_FLOAT_EQ(c[0].r, 0.7f);
    EXPECT_FLOAT_EQ(c[0].a, 1.0f);
    // No weights give the rest shape, and the colours left in c by the last call must be cleared.
    m.Blend({}, v, n, c);
    EXPECT_FLOAT_EQ(v[0].z, 0.0f);
    EXPECT_TRUE(c.empty());
    const Mesh copy = m;
    EXPECT_NE(copy.id(), m.id());

    // One delta fewer than there are vertices must make the mesh invalid.
    m.blendShapes[0].deltaVertices.pop_back();
    EXPECT_FALSE(m.IsValid());
}

TEST(MeshTest, SubMeshesSplitTheIndexListForTheirMaterials) {
    Mesh die = Primitives::Cube();
    EXPECT_EQ(die.subMeshCount(), 1u);
    // What is appended from here on belongs to the second submesh; the cube's 6 * 2 * 3 = 36
    // indices stay in the first.
    die.BeginSubMesh();
    die.Append(Primitives::Sphere(0.1f), glm::translate(Matrix4(1.0f), Vector3(0, 0.5f, 0)));
    ASSERT_EQ(die.subMeshCount(), 2u);
    EXPECT_EQ(die.subMesh(0).indexCount, 36u);
    EXPECT_EQ(die.subMesh(1).firstIndex, 36u);
    EXPECT_EQ(die.subMesh(1).firstIndex + die.subMesh(1).indexCount, die.indices.size());
    EXPECT_TRUE(die.IsValid());
    // The sphere of radius 0.1 sits on the cube's top at 0.5, so the bounds must grow to 0.6.
    EXPECT_NEAR(die.bounds().max().y, 0.6f, 1e-4f);
}

}  // namespace
}  // namespace mt
