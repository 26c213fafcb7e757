// Strokes as a finger draws them: a straight stroke from a cell's centre to a neighbour's centre
// touches that neighbour and no other cell on the way, also a fifth of the pitch off the centre
// line, on every shipped level and every screen shape the fit test knows. A stroke that grazed a
// side cell would join it (or cut the path back when it is the path's second-last cell).
#include <cmath>
#include <fstream>
#include <sstream>

#include <nlohmann/json.hpp>

#include "ScreensFixture.h"
#include "ShippedLevels.h"
#include "board/GridManager.h"
#include "platform/physics/Collider.h"

namespace ui_test {
namespace {

// Finer than a finger's reports (the sim's drag takes 8 frames a pitch).
constexpr int kSamples = 16;

// What the picking depends on: the board's shape, its holes and off cells, the camera's settings.
std::string PickingShape(const LevelData& level) {
    std::ostringstream key;
    key << level.rows << "x" << level.cols << " " << level.spacing << " " << level.cameraTilt << " "
        << level.fieldOfView << " " << level.heightWidth.x << "," << level.heightWidth.y << " " << level.fitCamera;
    for (const LevelCell& c : level.cells) key << " " << c.row << "," << c.col << (c.off ? "x" : "");
    return key.str();
}

class StrokesTest : public ScreensFixture, public testing::WithParamInterface<std::string> {
protected:
    // The cell the pointer's ray picks at a screen point, as the board's picking does, among the
    // colliders that can lie under a stroke (those of the cells round it, and the board's).
    const PlaceHolderProperties* PickAt(const mt::Vector2& screen, const std::vector<const mt::Collider*>& near) {
        mt::Ray ray;
        float reach = 0;
        int layers = 0;
        if (!mt::Camera::PointerRay(screen, ray, reach, layers)) return nullptr;
        const mt::Collider* best = nullptr;
        float nearest = reach;
        for (const mt::Collider* c : near) {
            mt::RaycastHit hit;
            if (c->participates() && c->Raycast(ray, hit, nearest)) {
                nearest = hit.distance;
                best = c;
            }
        }
        return best ? best->gameObject().GetComponent<PlaceHolderProperties>() : nullptr;
    }

    // The cells a straight stroke between two board points touches, in order (each once).
    std::vector<const PlaceHolderProperties*> Touched(const mt::Vector3& from, const mt::Vector3& to,
                                                      const std::vector<const mt::Collider*>& near) {
        const mt::Camera* camera = mt::Camera::main();
        const mt::Vector2 a(camera->WorldToScreenPoint(from));
        const mt::Vector2 b(camera->WorldToScreenPoint(to));
        std::vector<const PlaceHolderProperties*> out;
        for (int i = 0; i <= kSamples; ++i) {
            const PlaceHolderProperties* cell = PickAt(a + (b - a) * (static_cast<float>(i) / kSamples), near);
            if (cell && (out.empty() || out.back() != cell)) out.push_back(cell);
        }
        return out;
    }
};

std::string Name(const LevelCell& c) { return std::to_string(c.row) + "," + std::to_string(c.col); }

// One test a level (they run side by side); a level that picks as an earlier one does (they
// differ only in ids, colours and models) is covered by that one.
TEST_P(StrokesTest, AStraightStrokeToANeighbourTouchesThatNeighbourAndNoOtherCell) {
    const auto parse = [](const std::string& name, LevelData& level) {
        std::string error;
        return LevelFile::Parse(ReadFile(kSource + "/assets/levels/" + name + ".json"), name + ".json", level, error);
    };
    LevelData level;
    ASSERT_TRUE(parse(GetParam(), level));
    for (const std::string& earlier : ShippedLevels()) {
        if (earlier == GetParam()) break;
        LevelData other;
        if (parse(earlier, other) && PickingShape(other) == PickingShape(level)) GTEST_SKIP() << "picks as " << earlier;
    }
    mt::Screen::SetSize(kFitScreens[0][0], kFitScreens[0][1]);
    Start({ReadFile(kSource + "/assets/levels/" + GetParam() + ".json")});
    const float reach = GridManager::Instance()->DistanceBetweenAdjacentNeighbours();
    const mt::GameObject* board = mt::GameObject::Find("Board");
    ASSERT_NE(board, nullptr);
    for (const auto& s : kFitScreens) {
        mt::Screen::SetSize(s[0], s[1]);
        Frames(2);
        const std::string where = GetParam() + " at " + std::to_string(s[0]) + "x" + std::to_string(s[1]);
        int failures = 0;
        for (const LevelCell& ca : level.cells) {
            for (const LevelCell& cb : level.cells) {
                if (ca.off || cb.off || (cb.row * level.cols + cb.col) <= (ca.row * level.cols + ca.col)) continue;
                const PlaceHolderProperties* a = Cell(ca.row, ca.col);
                const PlaceHolderProperties* b = Cell(cb.row, cb.col);
                ASSERT_TRUE(a && b);
                const mt::Vector3 pa = a->transform().position(), pb = b->transform().position();
                if (glm::distance(pa, pb) >= reach) continue;
                std::vector<const mt::Collider*> near{board->GetComponent<mt::Collider>()};
                for (int r = std::min(ca.row, cb.row) - 2; r <= std::max(ca.row, cb.row) + 2; ++r)
                    for (int c = std::min(ca.col, cb.col) - 2; c <= std::max(ca.col, cb.col) + 2; ++c)
                        if (const PlaceHolderProperties* cell = Cell(r, c)) near.push_back(cell->_collider.Get());
                // Across the stroke on the board, a fifth of the pitch either way. The way back
                // touches the same cells in reverse.
                const mt::Vector3 along = glm::normalize(pb - pa);
                const mt::Vector3 across = glm::cross(along, mt::Vector3(0, 1, 0)) * (level.spacing * 0.2f);
                for (const float side : {-1.0f, 0.0f, 1.0f}) {
                    const mt::Vector3 o = across * side;
                    const std::vector<const PlaceHolderProperties*> touched = Touched(pa + o, pb + o, near);
                    const bool good = touched.size() == 2 && touched.front() == a && touched.back() == b;
                    if (!good && ++failures <= 3)
                        ADD_FAILURE() << where << ": stroke " << Name(ca) << " to " << Name(cb) << " offset " << side
                                      << " touches " << touched.size() << " cells";
                }
            }
        }
        EXPECT_EQ(failures, 0) << where;
    }
}

INSTANTIATE_TEST_SUITE_P(Levels, StrokesTest, testing::ValuesIn(ShippedLevels()),
                         [](const testing::TestParamInfo<std::string>& p) { return p.param; });

}  // namespace
}  // namespace ui_test
