// The die with pips: the game's rotation for each id turns that many pips up.
#include "content/Dice.h"

#include <gtest/gtest.h>

#include "platform/render/Mesh.h"
#include "platform/render/Primitives.h"

namespace mt {
namespace {

// Pips whose centre ends up on the top face once the die is turned for that id.
int PipsOnTop(const Mesh& die, const Vector3& euler) {
    const size_t perPip = Primitives::Sphere(0.5f, 12, 8).vertexCount();
    const Quaternion q = EulerToQuaternion(euler);
    const SubMesh pips = die.subMesh(1);
    uint32_t first = UINT32_MAX, last = 0;
    for (uint32_t i = pips.firstIndex; i < pips.firstIndex + pips.indexCount; ++i) {
        first = std::min(first, die.indices[i]);
        last = std::max(last, die.indices[i]);
    }
    int top = 0;
    for (size_t start = first; start + perPip <= static_cast<size_t>(last) + 1; start += perPip) {
        Vector3 centre(0);
        for (size_t k = 0; k < perPip; ++k) centre += die.vertices[start + k];
        centre /= static_cast<float>(perPip);
        if ((q * centre).y > 0.4f) ++top;
    }
    return top;
}

TEST(DiceTest, TheRotationForEachIdTurnsThatManyPipsUp) {
    const Mesh die = Dice::Build();
    ASSERT_TRUE(die.IsValid());
    ASSERT_EQ(die.subMeshCount(), 2u);
    const Vector3 rotations[] = {{90, 0, 0}, {0, 180, 90}, {-180, 180, 90}, {-90, 180, 0}, {180, 180, 0}, {0, 180, 0}};
    for (int id = 1; id <= 6; ++id) {
        EXPECT_EQ(PipsOnTop(die, rotations[id - 1]), id) << "id " << id;
        EXPECT_GT((EulerToQuaternion(rotations[id - 1]) * Dice::FaceNormal(id)).y, 0.99f) << "id " << id;
    }
    // 7 and 8 reuse the turns of 1 and 2; their extra dots lie on that face.
    for (int id : {7, 8}) {
        const Mesh extra = Dice::ExtraPips(id);
        const Quaternion q = EulerToQuaternion(rotations[id - 7]);
        EXPECT_EQ(extra.vertexCount(), Primitives::Sphere(0.5f, 12, 8).vertexCount() * static_cast<size_t>(id));
        for (const Vector3& v : extra.vertices) ASSERT_GT((q * v).y, 0.4f) << "id " << id;
    }
}

}  // namespace
}  // namespace mt
