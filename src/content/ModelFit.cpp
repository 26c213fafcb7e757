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

// A run of the shown vertices (one mesh's, at most kRun of them) and the box around them.
struct Run {
    size_t first = 0, count = 0;
    mt::Vector3 lo{0}, hi{0};
};
constexpr size_t kRun = 64;

// Every shown vertex of the prefab's parts under the holder, in world space, in runs of
// neighbouring vertices. The buffers are the caller's, kept from fit to fit.
void ShownPoints(const mt::Transform& holder, std::vector<mt::Vector3>& out, std::vector<Run>& runs) {
    out.clear();
    runs.clear();
    const ModelNodes* own = nullptr;
    for (const mt::Transform* child : holder.children())
        if (!own) own = child->gameObject().GetComponent<ModelNodes>();
    if (!own) return;
    for (const auto& node : own->nodes) {
        const mt::GameObject* o = node.Get();
        const auto* r = o ? o->GetComponent<mt::MeshRenderer>() : nullptr;
        if (!r || !r->mesh || !o->activeInHierarchy() || r->sharedMaterial().color.a < 0.05f) continue;
        const mt::Matrix4 m = o->transform().LocalToWorldMatrix();
        const std::vector<mt::Vector3>& vertices = r->mesh->vertices;
        for (size_t i = 0; i < vertices.size(); ++i) {
            const mt::Vector3 p(m * mt::Vector4(vertices[i], 1));
            if (i % kRun == 0) runs.push_back({out.size(), 0, p, p});
            Run& run = runs.back();
            ++run.count;
            run.lo = glm::min(run.lo, p);
            run.hi = glm::max(run.hi, p);
            out.push_back(p);
        }
    }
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
    // True when no point of the box from lo to hi can be covered: its corners all lie in front
    // of the camera and past one side of the box, with room for rounding. A point's place on the
    // number's plane is a ratio of linear functions with a positive denominator in front of the
    // camera, so each side is a convex region, and a box whose corners are all in one holds all
    // of its points there. False only means "look at the points".
    bool Misses(const mt::Vector3& camera, const mt::Vector3& lo, const mt::Vector3& hi) const {
        constexpr float kRoom = 1e-3f;
        const float depth = glm::dot(centre - camera, view);
        bool left = true, rightSide = true, below = true, above = true;
        for (int corner = 0; corner < 8; ++corner) {
            const mt::Vector3 p(corner & 1 ? hi.x : lo.x, corner & 2 ? hi.y : lo.y, corner & 4 ? hi.z : lo.z);
            const float along = glm::dot(p - camera, view);
            if (along <= kRoom) return false;
            const mt::Vector3 onPlane = camera + (p - camera) * (depth / along) - centre;
            const float x = glm::dot(onPlane, right), y = glm::dot(onPlane, up);
            left = left && x < -halfWidth - kRoom;
            rightSide = rightSide && x > halfWidth + kRoom;
            below = below && y < -halfHeight - kRoom;
            above = above && y > halfHeight + kRoom;
        }
        return left || rightSide || below || above;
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
    // Kept from fit to fit: a board fits hundreds of models in one frame.
    static std::vector<mt::Vector3> points;
    static std::vector<Run> runs;
    ShownPoints(h, points, runs);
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
        if (!inside) continue;
        // Clear of the number: each run's box is tried first, its points only when it may reach.
        const bool clear = !watch || std::none_of(runs.begin(), runs.end(), [&](const Run& run) {
            if (number.Misses(camera, to + (run.lo - from) * k, to + (run.hi - from) * k)) return false;
            const auto first = points.begin() + static_cast<std::ptrdiff_t>(run.first);
            return std::any_of(first, first + static_cast<std::ptrdiff_t>(run.count),
                               [&](const mt::Vector3& p) { return number.Covers(camera, to + (p - from) * k); });
        });
        if (clear) break;
    }
    if (scale >= 1.0f && to == from) return;
    h.SetPosition(to + (h.position() - from) * scale);
    _fullScale *= scale;
    h.SetLocalScale(mt::Vector3(_fullScale));
}
