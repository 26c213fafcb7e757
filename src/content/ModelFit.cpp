#include "content/ModelFit.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <span>
#include <unordered_map>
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

struct Box {
    mt::Vector3 lo{0}, hi{0};
};

constexpr size_t kRun = 32;  // vertices of a mesh tried together by their box
constexpr size_t kPart = 8;  // and then, where that box is not enough, by the part's box

// A mesh's vertices in runs of kRun that lie close together (in the order of a curve through
// the mesh's box, so a run is a small box rather than a strip across the model), and each run's
// box, in the mesh's own space. The same for every holder of a prefab, so kept by mesh (ids are
// never reused; a changed mesh is measured again).
struct MeshRuns {
    uint64_t version = 0;
    size_t vertices = 0;
    std::vector<uint32_t> order;
    std::vector<Box> boxes;
};

// The bits of x, y and z, 10 of each, interleaved.
uint32_t CurvePlace(const mt::Vector3& unit) {
    const auto spread = [](float f) {
        uint32_t v = static_cast<uint32_t>(std::clamp(f, 0.0f, 1.0f) * 1023.0f);
        v = (v | (v << 16)) & 0x030000FFu;
        v = (v | (v << 8)) & 0x0300F00Fu;
        v = (v | (v << 4)) & 0x030C30C3u;
        return (v | (v << 2)) & 0x09249249u;
    };
    return spread(unit.x) | (spread(unit.y) << 1) | (spread(unit.z) << 2);
}

const MeshRuns& RunsOf(const mt::Mesh& mesh) {
    static std::unordered_map<uint64_t, MeshRuns> kept;
    MeshRuns& k = kept[mesh.id()];
    const std::vector<mt::Vector3>& v = mesh.vertices;
    if (k.version == mesh.version() && k.vertices == v.size() && !k.boxes.empty()) return k;
    k.version = mesh.version();
    k.vertices = v.size();
    k.order.resize(v.size());
    k.boxes.clear();
    if (v.empty()) return k;
    mt::Vector3 lo = v[0], hi = v[0];
    for (const mt::Vector3& p : v) lo = glm::min(lo, p), hi = glm::max(hi, p);
    const mt::Vector3 size = glm::max(hi - lo, mt::Vector3(1e-6f));
    std::vector<std::pair<uint32_t, uint32_t>> places(v.size());
    for (size_t i = 0; i < v.size(); ++i) places[i] = {CurvePlace((v[i] - lo) / size), static_cast<uint32_t>(i)};
    std::sort(places.begin(), places.end());
    for (size_t i = 0; i < v.size(); ++i) {
        const mt::Vector3& p = v[k.order[i] = places[i].second];
        if (i % kRun == 0) k.boxes.push_back({p, p});
        k.boxes.back().lo = glm::min(k.boxes.back().lo, p);
        k.boxes.back().hi = glm::max(k.boxes.back().hi, p);
    }
    return k;
}

// The shown vertices of the prefab's parts under the holder, in world space, run by run. A run
// first has a loose box (its mesh box's corners placed, grown by more than rounding can move a
// point), which settles most questions; its points are placed only when one needs them, and
// then its box is their exact one. Runs and points stay in the order of the nodes and vertices.
class ShownPoints {
public:
    struct Run {
        const mt::Vector3* vertices = nullptr;
        const uint32_t* order = nullptr;  // which of the vertices, kRun or fewer
        size_t count = 0;
        size_t placement = 0;  // in _placements
        size_t first = 0;      // in _points, once placed
        size_t firstPart = 0;  // in _parts, once placed
        bool placed = false;
        Box box;
        Box local;  // the mesh's own box of the run
    };

    void Read(const mt::Transform& holder) {
        _runs.clear();
        _points.clear();
        _placements.clear();
        _parts.clear();
        const ModelNodes* own = nullptr;
        for (const mt::Transform* child : holder.children())
            if (!own) own = child->gameObject().GetComponent<ModelNodes>();
        if (!own) return;
        for (const auto& node : own->nodes) {
            const mt::GameObject* o = node.Get();
            const auto* r = o ? o->GetComponent<mt::MeshRenderer>() : nullptr;
            if (!r || !r->mesh || !o->activeInHierarchy() || r->sharedMaterial().color.a < 0.05f) continue;
            const mt::Matrix4& m = _placements.emplace_back(o->transform().LocalToWorldMatrix());
            const std::vector<mt::Vector3>& vertices = r->mesh->vertices;
            const MeshRuns& mesh = RunsOf(*r->mesh);
            const std::vector<Box>& boxes = mesh.boxes;
            for (size_t i = 0; i < boxes.size(); ++i) {
                Run& run = _runs.emplace_back();
                run.vertices = vertices.data();
                run.order = mesh.order.data() + i * kRun;
                run.count = std::min(kRun, vertices.size() - i * kRun);
                run.placement = _placements.size() - 1;
                run.box = Loose(m, boxes[i]);
                run.local = boxes[i];
            }
        }
    }
    bool empty() const { return _runs.empty(); }
    std::vector<Run>& runs() { return _runs; }
    const mt::Matrix4& Placement(const Run& run) const { return _placements[run.placement]; }
    // The run's points, placed now if they were not yet.
    std::span<const mt::Vector3> Points(Run& run) {
        if (!run.placed) {
            const mt::Matrix4& m = _placements[run.placement];
            run.first = _points.size();
            run.firstPart = _parts.size();
            run.placed = true;
            for (size_t i = 0; i < run.count; ++i) {
                const mt::Vector3 p(m * mt::Vector4(run.vertices[run.order[i]], 1));
                run.box = i ? Box{glm::min(run.box.lo, p), glm::max(run.box.hi, p)} : Box{p, p};
                if (i % kPart == 0) _parts.push_back({p, p});
                _parts.back() = {glm::min(_parts.back().lo, p), glm::max(_parts.back().hi, p)};
                _points.push_back(p);
            }
        }
        return {_points.data() + run.first, run.count};
    }
    // The exact boxes of a placed run's parts of kPart points.
    std::span<const Box> Parts(const Run& run) const {
        return {_parts.data() + run.firstPart, (run.count + kPart - 1) / kPart};
    }

private:
    static Box Loose(const mt::Matrix4& m, const Box& local) {
        Box out{mt::Vector3(INFINITY), mt::Vector3(-INFINITY)};
        for (int corner = 0; corner < 8; ++corner) {
            const mt::Vector3 v(corner & 1 ? local.hi.x : local.lo.x, corner & 2 ? local.hi.y : local.lo.y,
                                corner & 4 ? local.hi.z : local.lo.z);
            const mt::Vector3 p(m * mt::Vector4(v, 1));
            out.lo = glm::min(out.lo, p);
            out.hi = glm::max(out.hi, p);
        }
        const mt::Vector3 far = glm::max(glm::abs(out.lo), glm::abs(out.hi));
        const float size = std::max({far.x, far.y, far.z});
        const mt::Vector3 grow(1e-3f + 1e-5f * size);
        return {out.lo - grow, out.hi + grow};
    }

    std::vector<Run> _runs;
    std::vector<mt::Vector3> _points;
    std::vector<mt::Matrix4> _placements;
    std::vector<Box> _parts;
};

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
        // What Covers asks, as planes through the camera: a point p is covered only where each
        // of these has a negative dot product with p - camera.
        const float depth = glm::dot(centre - camera, view);
        _sides[0] = -view;
        _sides[1] = depth * right - halfWidth * view;
        _sides[2] = -depth * right - halfWidth * view;
        _sides[3] = depth * up - halfHeight * view;
        _sides[4] = -depth * up - halfHeight * view;
        for (int i = 0; i < 5; ++i) _sideLengths[i] = glm::length(_sides[i]);
        return true;
    }
    // True when no point of the box from lo to hi can be covered: the box lies wholly behind the
    // camera or past one of the four planes through the camera and the number's edges, with
    // room for rounding. False only means "look at the points".
    bool Misses(const mt::Vector3& camera, const mt::Vector3& lo, const mt::Vector3& hi) const {
        const mt::Vector3 middle = (lo + hi) * 0.5f - camera, half = (hi - lo) * 0.5f;
        const float reach = glm::length(middle) + glm::length(half);
        for (int i = 0; i < 5; ++i)
            if (glm::dot(_sides[i], middle) - glm::dot(glm::abs(_sides[i]), half) >= 1e-4f * _sideLengths[i] * reach) return true;
        return false;
    }
    bool Covers(const mt::Vector3& camera, const mt::Vector3& p) const {
        const float along = glm::dot(p - camera, view);
        if (along <= 0) return false;
        const mt::Vector3 onPlane = camera + (p - camera) * (glm::dot(centre - camera, view) / along);
        return std::abs(glm::dot(onPlane - centre, right)) < halfWidth && std::abs(glm::dot(onPlane - centre, up)) < halfHeight;
    }

    const mt::Vector3& Side(int i) const { return _sides[i]; }
    float SideLength(int i) const { return _sideLengths[i]; }

private:
    mt::Vector3 _sides[5];
    float _sideLengths[5] = {};
};

// A run's box as placed (its mesh's box turned with its node, not an axis-aligned box around
// that) against the number's planes: each plane's dot product with the run's middle and how far
// the box reaches along it. Worked out once a fit; each scale then tries a run with a few sums.
struct RunSides {
    float middle[5], reach[5];
    float fromMiddle = 0, size = 0;  // distance from the fit's centre to the run's middle; its half diagonal

    RunSides(const NumberBox& number, const mt::Matrix4& m, const Box& local, const mt::Vector3& from) {
        const mt::Vector3 centre = (local.lo + local.hi) * 0.5f, half = (local.hi - local.lo) * 0.5f;
        const mt::Vector3 placed(m * mt::Vector4(centre, 1));
        const glm::mat3 turn(m);
        for (int i = 0; i < 5; ++i) {
            middle[i] = glm::dot(number.Side(i), placed);
            reach[i] = glm::dot(glm::abs(glm::transpose(turn) * number.Side(i)), half);
        }
        fromMiddle = glm::length(placed - from);
        size = glm::length(glm::abs(turn[0]) * half.x + glm::abs(turn[1]) * half.y + glm::abs(turn[2]) * half.z);
    }
    // True when no point of the run, shrunk by k about from and moved to to, can be covered, with
    // room for rounding (see NumberBox::Misses).
    bool Misses(const NumberBox& number, const mt::Vector3& camera, const mt::Vector3& from, const mt::Vector3& to, float k) const {
        const float reachOut = glm::length(to - camera) + k * (fromMiddle + size);
        for (int i = 0; i < 5; ++i) {
            const float offset = glm::dot(number.Side(i), to - camera) - k * glm::dot(number.Side(i), from);
            if (k * (middle[i] - reach[i]) + offset >= 1e-4f * number.SideLength(i) * reachOut) return true;
        }
        return false;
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
    static ShownPoints shown;
    shown.Read(h);
    if (shown.empty()) return;
    const mt::Vector3 camera = view->transform().position();
    const mt::Vector3 centre = cellObject->position();
    // Shrunk about the middle of its base (what comes near the board), then moved in until what
    // comes near the board after the shrinking lies inside the cell. Each step below gives what
    // a look at every point would: the base's bounds come from a run's box when all its points
    // are in the base or none is (the sums are monotonic in each coordinate), from its points
    // otherwise.
    mt::Vector2 lo(1e9f), hi(-1e9f);
    for (ShownPoints::Run& run : shown.runs()) {
        if (run.box.lo.y - centre.y >= kBaseHeight) continue;
        const std::span<const mt::Vector3> points = shown.Points(run);
        if (run.box.lo.y - centre.y >= kBaseHeight) continue;
        if (run.box.hi.y - centre.y < kBaseHeight) {
            lo = glm::min(lo, mt::Vector2(run.box.lo.x, run.box.lo.z));
            hi = glm::max(hi, mt::Vector2(run.box.hi.x, run.box.hi.z));
            continue;
        }
        for (const mt::Vector3& p : points)
            if (p.y - centre.y < kBaseHeight) {
                lo = glm::min(lo, mt::Vector2(p.x, p.z));
                hi = glm::max(hi, mt::Vector2(p.x, p.z));
            }
    }
    const mt::Vector3 from = lo.x <= hi.x ? mt::Vector3((lo.x + hi.x) * 0.5f, centre.y, (lo.y + hi.y) * 0.5f) : centre;
    const BoardCell* behindPlace = BoardCell::At(place->row - 1, place->col);
    const PlaceHolderProperties* behind = behindPlace ? behindPlace->placeHolder() : nullptr;
    NumberBox number;
    const bool watch = behind && !behind->isOff && number.Read(*behind, _largeNumbers, camera);
    static std::vector<RunSides> sides;
    sides.clear();
    if (watch)
        for (const ShownPoints::Run& run : shown.runs()) sides.emplace_back(number, shown.Placement(run), run.local, from);
    const float limit = _spacing * 0.5f * kInside;
    float scale = 1.0f;
    mt::Vector3 to = from;
    for (float k = 1.0f; k >= kSmallest - 1e-4f; k -= 0.05f) {
        scale = k;
        const auto moved = [&](const mt::Vector3& p) { return from + (p - from) * k - centre; };
        mt::Vector2 baseLo(1e9f), baseHi(-1e9f);
        for (ShownPoints::Run& run : shown.runs()) {
            if (moved(run.box.lo).y >= kBaseHeight) continue;
            const std::span<const mt::Vector3> points = shown.Points(run);
            const mt::Vector3 low = moved(run.box.lo), high = moved(run.box.hi);
            if (low.y >= kBaseHeight) continue;
            if (high.y < kBaseHeight) {
                baseLo = glm::min(baseLo, mt::Vector2(low.x, low.z));
                baseHi = glm::max(baseHi, mt::Vector2(high.x, high.z));
                continue;
            }
            for (const mt::Vector3& p : points) {
                const mt::Vector3 q = moved(p);
                if (q.y < kBaseHeight) {
                    baseLo = glm::min(baseLo, mt::Vector2(q.x, q.z));
                    baseHi = glm::max(baseHi, mt::Vector2(q.x, q.z));
                }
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
        const auto placed = [&](const mt::Vector3& p) { return to + (p - from) * k; };
        const bool clear = !watch || std::none_of(shown.runs().begin(), shown.runs().end(), [&](ShownPoints::Run& run) {
            if (sides[static_cast<size_t>(&run - shown.runs().data())].Misses(number, camera, from, to, k)) return false;
            const std::span<const mt::Vector3> points = shown.Points(run);
            if (number.Misses(camera, placed(run.box.lo), placed(run.box.hi))) return false;
            const std::span<const Box> parts = shown.Parts(run);
            for (size_t i = 0; i < parts.size(); ++i) {
                if (number.Misses(camera, placed(parts[i].lo), placed(parts[i].hi))) continue;
                const std::span<const mt::Vector3> part = points.subspan(i * kPart, std::min(kPart, points.size() - i * kPart));
                if (std::any_of(part.begin(), part.end(), [&](const mt::Vector3& p) { return number.Covers(camera, placed(p)); }))
                    return true;
            }
            return false;
        });
        if (clear) break;
    }
    if (scale >= 1.0f && to == from) return;
    h.SetPosition(to + (h.position() - from) * scale);
    _fullScale *= scale;
    h.SetLocalScale(mt::Vector3(_fullScale));
}
