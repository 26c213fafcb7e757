#include "content/ModelFit.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "board/PlaceHolderProperties.h"
#include "content/BoardCell.h"
#include "models/ModelHolderManager.h"
#include "models/ModelNodes.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Mesh.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/TextMesh.h"

namespace {

constexpr float kBaseHeight = 0.1f;  // what comes this near the board is the model's base
constexpr float kInside = 0.95f;     // of the half cell, for the base
constexpr float kClear = 1.2f;       // the number's box, grown this much for the camera's refits

// Every shown vertex of the prefab's parts under the holder, in world space.
std::vector<mt::Vector3> ShownPoints(const mt::Transform& holder) {
    std::vector<mt::Vector3> out;
    const ModelNodes* own = nullptr;
    for (const mt::Transform* child : holder.children())
        if (!own) own = child->gameObject().GetComponent<ModelNodes>();
    if (!own) return out;
    for (const auto& node : own->nodes) {
        const mt::GameObject* o = node.Get();
        const auto* r = o ? o->GetComponent<mt::MeshRenderer>() : nullptr;
        if (!r || !r->mesh || !o->activeInHierarchy() || r->sharedMaterial().color.a < 0.05f) continue;
        const mt::Matrix4 m = o->transform().LocalToWorldMatrix();
        for (const mt::Vector3& v : r->mesh->vertices) out.emplace_back(m * mt::Vector4(v, 1));
    }
    return out;
}

// The number of a cell as the camera sees it: its centre, the directions across and up the
// screen there, and its half width and height (two digits wide, as "10" or "5K").
struct NumberBox {
    mt::Vector3 centre{0}, right{1, 0, 0}, up{0, 1, 0}, view{0, 0, 1};
    float halfWidth = 0, halfHeight = 0;

    bool Read(const PlaceHolderProperties& cell, bool large, const mt::Vector3& camera) {
        const mt::TextMesh* text = large ? cell.UI_LargeTextOrder.Get() : cell.UI_textOrder.Get();
        if (!text) return false;
        const mt::Transform& t = text->transform();
        centre = t.position();
        view = glm::normalize(centre - camera);
        right = glm::normalize(glm::cross(mt::Vector3(0, 1, 0), view));
        up = glm::cross(view, right);
        halfHeight = text->lineHeight() * 0.5f * t.lossyScale().y * kClear;
        halfWidth = text->lineHeight() * 0.6f * t.lossyScale().y * kClear;
        return true;
    }
    bool Covers(const mt::Vector3& camera, const mt::Vector3& p) const {
        const float along = glm::dot(p - camera, view);
        if (along <= 0) return false;
        const mt::Vector3 onPlane = camera + (p - camera) * (glm::dot(centre - camera, view) / along);
        return std::abs(glm::dot(onPlane - centre, right)) < halfWidth && std::abs(glm::dot(onPlane - centre, up)) < halfHeight;
    }
};

}  // namespace

float ModelFit::FullScale(const ModelHolderManager& holder, float built) {
    const ModelFit* fit = holder.gameObject().GetComponent<ModelFit>();
    return fit && fit->_fullScale > 0 ? fit->_fullScale : built;
}

void ModelFit::Start() {
    mt::Transform& h = transform();
    _fullScale = h.localScale().x;
    const mt::Camera* view = mt::Camera::main();
    const mt::Transform* cellObject = h.parent();
    const BoardCell* place = cellObject ? cellObject->gameObject().GetComponent<BoardCell>() : nullptr;
    if (!view || !place) return;
    const std::vector<mt::Vector3> points = ShownPoints(h);
    if (points.empty()) return;
    const mt::Vector3 camera = view->transform().position();
    const mt::Vector3 centre = cellObject->position();
    // Shrunk about the middle of its base (what comes near the board), then moved in until what
    // comes near the board after the shrinking lies inside the cell.
    mt::Vector2 lo(1e9f), hi(-1e9f);
    for (const mt::Vector3& p : points)
        if (p.y - centre.y < kBaseHeight) {
            lo = glm::min(lo, mt::Vector2(p.x, p.z));
            hi = glm::max(hi, mt::Vector2(p.x, p.z));
        }
    const mt::Vector3 from = lo.x <= hi.x ? mt::Vector3((lo.x + hi.x) * 0.5f, centre.y, (lo.y + hi.y) * 0.5f) : centre;
    const BoardCell* behindPlace = BoardCell::At(place->row - 1, place->col);
    const PlaceHolderProperties* behind = behindPlace ? behindPlace->placeHolder() : nullptr;
    NumberBox number;
    const bool watch = behind && !behind->isOff && number.Read(*behind, _largeNumbers, camera);
    const float limit = _spacing * 0.5f * kInside;
    float scale = 1.0f;
    mt::Vector3 to = from;
    for (float k = 1.0f; k >= kSmallest - 1e-4f; k -= 0.05f) {
        scale = k;
        mt::Vector2 baseLo(1e9f), baseHi(-1e9f);
        for (const mt::Vector3& p : points) {
            const mt::Vector3 q = from + (p - from) * k - centre;
            if (q.y < kBaseHeight) {
                baseLo = glm::min(baseLo, mt::Vector2(q.x, q.z));
                baseHi = glm::max(baseHi, mt::Vector2(q.x, q.z));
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
    if (scale >= 1.0f && to == from) return;
    h.SetPosition(to + (h.position() - from) * scale);
    _fullScale *= scale;
    h.SetLocalScale(mt::Vector3(_fullScale));
}
