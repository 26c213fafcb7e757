#include "content/ModelFit.h"

#include <algorithm>
#include <cmath>

#include "board/PlaceHolderProperties.h"
#include "platform/render/Camera.h"
#include "models/ModelHolderManager.h"
#include "models/ModelNodes.h"
#include "platform/core/GameObject.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"

namespace {

constexpr float kBaseHeight = 0.1f;  // what comes this near the board is the model's base
constexpr float kInside = 0.95f;     // of the half cell, for the base
constexpr float kClear = 1.2f;       // the number's box, grown this much for the camera's refits

// Shown once the scene runs: it and every object above it switched on (the scene is still being
// built, so nothing is active in the hierarchy yet).
bool Shown(const mt::GameObject& o) {
    for (const mt::Transform* t = &o.transform(); t; t = t->parent())
        if (!t->gameObject().activeSelf()) return false;
    return true;
}

// Every shown vertex of the model's own parts, in world space (the prefab's nodes, which the
// model's root keeps; the model itself wakes only when the scene starts).
std::vector<mt::Vector3> ShownPoints(const mt::Transform& holder) {
    std::vector<mt::Vector3> out;
    const ModelNodes* own = nullptr;
    for (const mt::Transform* child : holder.children())
        if (!own) own = child->gameObject().GetComponent<ModelNodes>();
    if (!own) return out;
    for (const auto& node : own->nodes) {
        const mt::GameObject* o = node.Get();
        const auto* r = o ? o->GetComponent<mt::MeshRenderer>() : nullptr;
        if (!r || !r->mesh || !Shown(*o) || r->sharedMaterial().color.a < 0.05f) continue;
        const mt::Matrix4 m = o->transform().LocalToWorldMatrix();
        for (const mt::Vector3& v : r->mesh->vertices) out.emplace_back(m * mt::Vector4(v, 1));
    }
    return out;
}

// The number of a cell as the camera sees it: its centre, the directions across and up the
// screen there, and its half width and height.
struct NumberBox {
    mt::Vector3 centre{0}, right{1, 0, 0}, up{0, 1, 0}, view{0, 0, 1};
    float halfWidth = 0, halfHeight = 0;
    bool Covers(const mt::Vector3& camera, const mt::Vector3& p) const {
        const float along = glm::dot(p - camera, view);
        if (along <= 0) return false;
        const mt::Vector3 onPlane = camera + (p - camera) * (glm::dot(centre - camera, view) / along);
        return std::abs(glm::dot(onPlane - centre, right)) < halfWidth && std::abs(glm::dot(onPlane - centre, up)) < halfHeight;
    }
};

bool NumberOf(const PlaceHolderProperties& cell, bool large, const mt::Vector3& camera, NumberBox& box) {
    const mt::TextMesh* text = large ? cell.UI_LargeTextOrder.Get() : cell.UI_textOrder.Get();
    if (!text) return false;
    const mt::Transform& t = text->transform();
    box.centre = t.position();
    box.view = glm::normalize(box.centre - camera);
    box.right = glm::normalize(glm::cross(mt::Vector3(0, 1, 0), box.view));
    box.up = glm::cross(box.view, box.right);
    const float scale = t.lossyScale().y;
    // Two digits wide, as "10" or "5K".
    box.halfHeight = text->lineHeight() * 0.5f * scale * kClear;
    box.halfWidth = text->lineHeight() * 0.6f * scale * kClear;
    return true;
}

}  // namespace

void ModelFit::Awake() {
    const mt::Camera* view = _camera.Get();
    if (std::max(_rows, _cols) < kBigBoard || !view || _cells.size() < static_cast<size_t>(_rows * _cols)) return;
    const mt::Vector3 camera = view->transform().position();
    const float half = _spacing * 0.5f;
    for (int row = 0; row < _rows; ++row)
        for (int col = 0; col < _cols; ++col) {
            PlaceHolderProperties* cell = _cells[static_cast<size_t>(row * _cols + col)].Get();
            ModelHolderManager* holder = cell ? cell->_modelHolderManager.Get() : nullptr;
            if (!holder || cell->isOff) continue;
            const std::vector<mt::Vector3> points = ShownPoints(holder->transform());
            if (points.empty()) continue;
            const mt::Vector3 centre = cell->transform().position();
            // Shrunk about the middle of its base (what comes near the board), then moved in until
            // what comes near the board after the shrinking lies inside the cell.
            mt::Vector2 lo(1e9f), hi(-1e9f);
            for (const mt::Vector3& p : points)
                if (p.y - centre.y < kBaseHeight) {
                    lo = glm::min(lo, mt::Vector2(p.x, p.z));
                    hi = glm::max(hi, mt::Vector2(p.x, p.z));
                }
            const mt::Vector3 from = lo.x <= hi.x ? mt::Vector3((lo.x + hi.x) * 0.5f, centre.y, (lo.y + hi.y) * 0.5f)
                                                  : mt::Vector3(centre.x, centre.y, centre.z);
            const PlaceHolderProperties* behind = row > 0 ? _cells[static_cast<size_t>((row - 1) * _cols + col)].Get() : nullptr;
            NumberBox number;
            const bool watch = behind && !behind->isOff && NumberOf(*behind, _largeNumbers, camera, number);
            const float limit = half * kInside;
            float scale = 1.0f;
            mt::Vector3 to = from;
            for (float k = 1.0f; k >= kSmallest - 1e-4f; k -= 0.05f) {
                scale = k;
                mt::Vector2 baseLo(1e9f), baseHi(-1e9f);
                for (const mt::Vector3& p : points) {
                    const mt::Vector3 q = (p - from) * k;
                    if (q.y < kBaseHeight) {
                        baseLo = glm::min(baseLo, mt::Vector2(from.x + q.x - centre.x, from.z + q.z - centre.z));
                        baseHi = glm::max(baseHi, mt::Vector2(from.x + q.x - centre.x, from.z + q.z - centre.z));
                    }
                }
                mt::Vector2 shift(0);
                bool inside = true;
                for (int a = 0; a < 2 && baseLo.x <= baseHi.x; ++a) {
                    if (baseHi[a] - baseLo[a] > 2 * limit) inside = false;
                    else if (baseHi[a] > limit) shift[a] = limit - baseHi[a];
                    else if (baseLo[a] < -limit) shift[a] = -limit - baseLo[a];
                }
                to = from + mt::Vector3(shift.x, 0, shift.y);
                const bool clear = !watch || std::none_of(points.begin(), points.end(), [&](const mt::Vector3& p) {
                    return number.Covers(camera, to + (p - from) * k);
                });
                if (inside && clear) break;
            }
            if (scale >= 1.0f && to == from) continue;
            // The holder shrinks about the base's middle and moves it to its place.
            mt::Transform& h = holder->transform();
            h.SetPosition(to + (h.position() - from) * scale);
            h.SetLocalScale(h.localScale() * scale);
        }
}
