// Every model of every shipped level stands on its own cell, on portrait phones, a landscape one
// and tablets: the part of it that meets the board lies inside the cell's square, and nothing of
// it covers the number of the cell behind (a player must tell at a glance whose model it is).
#include <sstream>

#include <nlohmann/json.hpp>

#include "ScreensFixture.h"
#include "ShippedLevels.h"
#include "models/ModelNodes.h"
#include "models/ModelAnimationBase.h"
#include "models/ModelHolderManager.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"

namespace ui_test {
namespace {

struct Triangle {
    mt::Vector3 world[3];
};

// The visible triangles of a model, in world space: every shown mesh of every node it owns.
std::vector<Triangle> ModelTriangles(const ModelAnimationBase& model) {
    std::vector<const mt::GameObject*> nodes;
    std::vector<const mt::Transform*> stack{&model.transform()};
    while (!stack.empty()) {
        const mt::Transform* t = stack.back();
        stack.pop_back();
        if (std::find(nodes.begin(), nodes.end(), &t->gameObject()) != nodes.end()) continue;
        nodes.push_back(&t->gameObject());
        for (const mt::Transform* child : t->children()) stack.push_back(child);
    }
    if (const auto* own = model.gameObject().GetComponent<ModelNodes>())
        for (const auto& n : own->nodes)
            if (const mt::GameObject* o = n.Get(); o && std::find(nodes.begin(), nodes.end(), o) == nodes.end())
                for (stack = {&o->transform()}; !stack.empty();) {
                    const mt::Transform* t = stack.back();
                    stack.pop_back();
                    nodes.push_back(&t->gameObject());
                    for (const mt::Transform* child : t->children()) stack.push_back(child);
                }
    std::vector<Triangle> out;
    for (const mt::GameObject* o : nodes) {
        const auto* r = o->GetComponent<mt::MeshRenderer>();
        if (!r || !r->mesh || !o->activeInHierarchy() || !r->enabled() || r->sharedMaterial().color.a < 0.05f) continue;
        const mt::Matrix4 m = o->transform().LocalToWorldMatrix();
        const auto& v = r->mesh->vertices;
        const auto& idx = r->mesh->indices;
        for (size_t i = 0; i + 2 < idx.size(); i += 3) {
            Triangle t;
            for (int k = 0; k < 3; ++k) t.world[k] = mt::Vector3(m * mt::Vector4(v[idx[i + k]], 1));
            out.push_back(t);
        }
    }
    return out;
}

// Whether a screen triangle and a screen rectangle overlap (separating axes).
bool Overlaps(const mt::Vector2 (&p)[3], const mt::Rect& r) {
    const mt::Vector2 lo = glm::min(p[0], glm::min(p[1], p[2])), hi = glm::max(p[0], glm::max(p[1], p[2]));
    if (hi.x <= r.min.x || lo.x >= r.max.x || hi.y <= r.min.y || lo.y >= r.max.y) return false;
    const mt::Vector2 corners[4] = {r.min, {r.max.x, r.min.y}, r.max, {r.min.x, r.max.y}};
    for (int e = 0; e < 3; ++e) {
        const mt::Vector2 a = p[e], b = p[(e + 1) % 3], c = p[(e + 2) % 3];
        const mt::Vector2 n(a.y - b.y, b.x - a.x);
        const float side = glm::dot(n, c - a);
        bool allOut = true;
        for (const auto& q : corners) allOut = allOut && glm::dot(n, q - a) * side < 0;
        if (allOut) return false;
    }
    return true;
}

class ModelsInCellsTest : public ScreensFixture, public testing::WithParamInterface<std::string> {
protected:
    // The number's box on screen: the text's lines as the mesh lays them out, about 0.6 of a line
    // wide a digit.
    mt::Rect NumberRect(const PlaceHolderProperties& cell) {
        const mt::TextMesh* text = cell.UI_textOrder.Get();
        if (cell.UI_LargeTextOrder && cell.UI_LargeTextOrder->gameObject().activeInHierarchy()) text = cell.UI_LargeTextOrder.Get();
        mt::Rect r{{1e9f, 1e9f}, {-1e9f, -1e9f}};
        if (!text || !text->gameObject().activeInHierarchy()) return r;
        const float h = text->lineHeight() * 0.5f;
        const float w = h * 0.6f * static_cast<float>(std::max<size_t>(1, text->text.size()));
        for (float x : {-w, w})
            for (float y : {-h, h}) {
                const mt::Vector2 p(mt::Camera::main()->WorldToScreenPoint(text->transform().TransformPoint({x, y, 0})));
                r.min = glm::min(r.min, p);
                r.max = glm::max(r.max, p);
            }
        return r;
    }

    // Every model on the board stands on its own cell and leaves the number behind in sight.
    void ExpectModelsInTheirCells(const LevelData& level, const std::string& where) {
        const float half = level.spacing * 0.5f;
        int failures = 0;
        for (const LevelCell& c : level.cells) {
            const PlaceHolderProperties* cell = Cell(c.row, c.col);
            const ModelHolderManager* holder = cell ? cell->_modelHolderManager.Get() : nullptr;
            const ModelAnimationBase* model = holder ? holder->_modelAnimationBase.Get() : nullptr;
            if (!cell || cell->isOff || !model || !model->gameObject().activeInHierarchy()) continue;
            const std::string what = where + ": " + std::string(model->ModelClassName()) + " at " + std::to_string(c.row) +
                                     "," + std::to_string(c.col);
            const mt::Vector3 centre = cell->transform().position();
            const std::vector<Triangle> triangles = ModelTriangles(*model);
            // The base: whatever comes within a tenth of a unit of the board.
            float outside = 0;
            for (const Triangle& t : triangles)
                for (const mt::Vector3& p : t.world)
                    if (p.y - centre.y < 0.1f)
                        outside = std::max({outside, std::abs(p.x - centre.x) - half, std::abs(p.z - centre.z) - half});
            if (outside > 0.0f && ++failures <= 4) ADD_FAILURE() << what << ": base " << outside << " outside its cell";
            const PlaceHolderProperties* behind = Cell(c.row - 1, c.col);
            if (!behind || behind->isOff) continue;
            const mt::Rect number = NumberRect(*behind);
            int covering = 0;
            for (const Triangle& t : triangles) {
                mt::Vector2 p[3];
                for (int k = 0; k < 3; ++k) p[k] = mt::Vector2(mt::Camera::main()->WorldToScreenPoint(t.world[k]));
                covering += Overlaps(p, number);
            }
            if (covering > 0 && ++failures <= 4) ADD_FAILURE() << what << ": " << covering << " triangles over the number behind";
        }
        EXPECT_EQ(failures, 0) << where;
    }
};

TEST_P(ModelsInCellsTest, EveryModelStandsOnItsOwnCellAndLeavesTheNumberBehindInSight) {
    const std::string& name = GetParam();
    const std::string text = ReadFile(kSource + "/assets/levels/" + name + ".json");
    LevelData level;
    std::string error;
    ASSERT_TRUE(LevelFile::Parse(text, name + ".json", level, error)) << error;
    mt::Screen::SetSize(1080, 1920);
    Start({text});
    Seconds(1.0f);
    for (const auto& s : {std::pair{1080, 1920}, std::pair{1170, 2532}, std::pair{2532, 1170}, std::pair{1536, 2048},
                          std::pair{2048, 1536}}) {
        mt::Screen::SetSize(s.first, s.second);
        Frames(2);
        ExpectModelsInTheirCells(level, name + " at " + std::to_string(s.first) + "x" + std::to_string(s.second));
    }
    // The model a merged cell grows in for its new number stands in its cell too: the level's
    // first winning merge, drawn by finger.
    const std::string script = ReadFile(kSource + "/tests/sim/" + name + ".jsonl");
    const size_t at = script.find("{\"drag\"");
    const nlohmann::json first =
        nlohmann::json::parse(at == std::string::npos ? "" : script.substr(at, script.find('\n', at) - at), nullptr, false);
    ASSERT_TRUE(first.is_object() && first.contains("drag")) << name;
    std::vector<std::pair<int, int>> path;
    for (const auto& cell : first["drag"]) path.emplace_back(cell[0].get<int>(), cell[1].get<int>());
    const PlaceHolderProperties* merged = Cell(path.back().first, path.back().second);
    ASSERT_NE(merged, nullptr);
    const ModelHolderManager* before = merged->_modelHolderManager.Get();
    // The merge, the old model's start scene, its leaving and the new one's growing in.
    Draw(path, MergeTime(static_cast<int>(path.size())) + 6.0f);
    EXPECT_NE(merged->_modelHolderManager.Get(), before) << "the merged cell shows its new number's model";
    ExpectModelsInTheirCells(level, name + " after its first merge");
}

INSTANTIATE_TEST_SUITE_P(Levels, ModelsInCellsTest, testing::ValuesIn(ShippedLevels()),
                         [](const testing::TestParamInfo<std::string>& p) { return p.param; });

}  // namespace
}  // namespace ui_test
