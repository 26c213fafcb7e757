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
    std::vector<Box> boxes;  // of each run
    std::vector<Box> parts;  // of each part of kPart in each run (a run's last part may be short)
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

std::unordered_map<uint64_t, MeshRuns>& KeptRuns() {
    static std::unordered_map<uint64_t, MeshRuns> kept;
    return kept;
}

// Between fits only: a mesh's runs are read while a fit lasts.
void ForgetRunsOfGoneMeshes() {
    // Meshes of prefabs read again (a new run of the game in one process) have new ids.
    constexpr size_t kMostKept = 512;
    if (KeptRuns().size() > kMostKept) KeptRuns().clear();
}

const MeshRuns& RunsOf(const mt::Mesh& mesh) {
    MeshRuns& k = KeptRuns()[mesh.id()];
    const std::vector<mt::Vector3>& v = mesh.vertices;
    if (k.version == mesh.version() && k.vertices == v.size() && !k.boxes.empty()) return k;
    k.version = mesh.version();
    k.vertices = v.size();
    k.order.resize(v.size());
    k.boxes.clear();
    k.parts.clear();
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
        if (i % kPart == 0) k.parts.push_back({p, p});
        for (Box* box : {&k.boxes.back(), &k.parts.back()}) box->lo = glm::min(box->lo, p), box->hi = glm::max(box->hi, p);
    }
    return k;
}

// The shown vertices of the prefab's parts under the holder, in world space, run by run and
// part by part. A run has a loose box (its mesh box's corners placed, grown by more than
// rounding can move a point), which settles most questions; a part's points are placed only
// when one needs them, and then its box is their exact one.
class ShownPoints {
public:
    struct Run {
        const mt::Vector3* vertices = nullptr;
        const uint32_t* order = nullptr;  // which of the vertices, kRun or fewer
        const Box* localParts = nullptr;  // their parts' boxes in the mesh's own space
        size_t count = 0;
        size_t placement = 0;  // in _placements
        size_t firstPart = 0;  // in _parts
        Box box;               // loose
        mt::Vector3 middle{0}, reach{0};  // the run's mesh box as placed: its middle, its half size along each axis
        mt::Vector3 half{0};              // the mesh box's own half size
        size_t partCount() const { return (count + kPart - 1) / kPart; }
    };
    struct Part {
        bool placed = false;
        size_t first = 0, count = 0;  // in _points, once placed
        Box box;                      // exact, once placed
    };

    void Read(const mt::Transform& holder) {
        ForgetRunsOfGoneMeshes();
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
            for (size_t i = 0; i < mesh.boxes.size(); ++i) {
                Run& run = _runs.emplace_back();
                run.vertices = vertices.data();
                run.order = mesh.order.data() + i * kRun;
                run.localParts = mesh.parts.data() + i * (kRun / kPart);
                run.count = std::min(kRun, vertices.size() - i * kRun);
                run.placement = _placements.size() - 1;
                run.firstPart = _parts.size();
                Place(m, mesh.boxes[i], run);
                _parts.resize(_parts.size() + run.partCount());
            }
        }
    }
    bool empty() const { return _runs.empty(); }
    std::vector<Run>& runs() { return _runs; }
    const mt::Matrix4& Placement(const Run& run) const { return _placements[run.placement]; }
    size_t placementCount() const { return _placements.size(); }
    // The run's i-th part, its points placed now if they were not yet.
    const Part& Placed(const Run& run, size_t i) {
        Part& part = _parts[run.firstPart + i];
        if (part.placed) return part;
        const mt::Matrix4& m = _placements[run.placement];
        part.placed = true;
        part.first = _points.size();
        part.count = std::min(kPart, run.count - i * kPart);
        mt::Vector3 lo(INFINITY), hi(-INFINITY);
        for (size_t v = 0; v < part.count; ++v) {
            const mt::Vector3 p(m * mt::Vector4(run.vertices[run.order[i * kPart + v]], 1));
            lo = glm::min(lo, p);
            hi = glm::max(hi, p);
            _points.push_back(p);
        }
        part.box = {lo, hi};
        return part;
    }
    std::span<const mt::Vector3> Points(const Part& part) const { return {_points.data() + part.first, part.count}; }
    // Whether a part can reach as low as low(height) allows, loosely: its mesh box turned with
    // its node, lowered by more than rounding can move a point.
    template <class Low>
    bool MayReach(const Run& run, size_t i, Low low) const {
        const mt::Matrix4& m = _placements[run.placement];
        const mt::Vector3 upRow(m[0].y, m[1].y, m[2].y);
        const Box& local = run.localParts[i];
        const mt::Vector3 middle = (local.lo + local.hi) * 0.5f, half = (local.hi - local.lo) * 0.5f;
        const float height = glm::dot(upRow, middle) + m[3].y, reach = glm::dot(glm::abs(upRow), half);
        return low(height - reach - (1e-3f + 1e-5f * (std::abs(height) + reach)));
    }

private:
    // The run's mesh box as the node turns and places it: its middle placed, its half size along
    // each axis the turn's sizes in that axis times the half sizes; and the loose box around
    // that, grown by more than rounding can move a placed point.
    static void Place(const mt::Matrix4& m, const Box& local, Run& run) {
        run.half = (local.hi - local.lo) * 0.5f;
        run.middle = mt::Vector3(m * mt::Vector4((local.lo + local.hi) * 0.5f, 1));
        run.reach = glm::abs(mt::Vector3(m[0])) * run.half.x + glm::abs(mt::Vector3(m[1])) * run.half.y +
                    glm::abs(mt::Vector3(m[2])) * run.half.z;
        const mt::Vector3 far = glm::abs(run.middle) + run.reach;
        const mt::Vector3 grow = run.reach * 1e-5f + mt::Vector3(1e-3f + 1e-5f * std::max({far.x, far.y, far.z}));
        run.box = {run.middle - run.reach - grow, run.middle + run.reach + grow};
    }

    std::vector<Run> _runs;
    std::vector<Part> _parts;
    std::vector<mt::Vector3> _points;
    std::vector<mt::Matrix4> _placements;
};

// The bounds across the board (x, z) of the points whose moved height is under kBaseHeight,
// run by run and part by part: a run or part too high by its loose box is passed over, a placed
// part wholly under or over it is taken by its exact box (the sums are monotonic in each
// coordinate), the rest point by point. The same bounds as a look at every point.
template <class Moved>
void BaseBounds(ShownPoints& shown, Moved moved, mt::Vector2& lo, mt::Vector2& hi) {
    const auto take = [&](const mt::Vector3& low, const mt::Vector3& high) {
        lo = glm::min(lo, mt::Vector2(low.x, low.z));
        hi = glm::max(hi, mt::Vector2(high.x, high.z));
    };
    for (ShownPoints::Run& run : shown.runs()) {
        if (moved(run.box.lo).y >= kBaseHeight) continue;
        for (size_t i = 0; i < run.partCount(); ++i) {
            if (!shown.MayReach(run, i, [&](float y) { return moved(mt::Vector3(0, y, 0)).y < kBaseHeight; })) continue;
            const ShownPoints::Part& part = shown.Placed(run, i);
            const mt::Vector3 low = moved(part.box.lo), high = moved(part.box.hi);
            if (low.y >= kBaseHeight) continue;
            if (high.y < kBaseHeight) {
                take(low, high);
                continue;
            }
            for (const mt::Vector3& p : shown.Points(part))
                if (const mt::Vector3 q = moved(p); q.y < kBaseHeight) take(q, q);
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
// the box reaches along it. Worked out once a fit, when first asked; each scale then tries a
// run with a few sums.
struct RunSides {
    bool made = false;
    float middle[5], reach[5];
    float fromMiddle = 0, size = 0;  // distance from the fit's centre to the run's middle; its half diagonal

    // turned: the number's planes in the node's own directions (the turn's transpose times each).
    void Make(const NumberBox& number, const mt::Vector3 (&turned)[5], const ShownPoints::Run& run, const mt::Vector3& from) {
        made = true;
        for (int i = 0; i < 5; ++i) {
            middle[i] = glm::dot(number.Side(i), run.middle);
            reach[i] = glm::dot(glm::abs(turned[i]), run.half);
        }
        fromMiddle = glm::length(run.middle - from);
        size = glm::length(run.reach);
    }
};

// The planes' share of one scale: where the run is shrunk by k about from and moved to to.
struct SidesAtScale {
    float offset[5];
    float toCamera = 0, k = 1;

    SidesAtScale(const NumberBox& number, const mt::Vector3& camera, const mt::Vector3& from, const mt::Vector3& to, float scale) : k(scale) {
        for (int i = 0; i < 5; ++i) offset[i] = glm::dot(number.Side(i), to - camera) - k * glm::dot(number.Side(i), from);
        toCamera = glm::length(to - camera);
    }
    // True when no point of the run can be covered, with room for rounding (see NumberBox::Misses).
    bool Misses(const NumberBox& number, const RunSides& run) const {
        const float reachOut = toCamera + k * (run.fromMiddle + run.size);
        for (int i = 0; i < 5; ++i)
            if (k * (run.middle[i] - run.reach[i]) + offset[i] >= 1e-4f * number.SideLength(i) * reachOut) return true;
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
    // comes near the board after the shrinking lies inside the cell.
    mt::Vector2 lo(1e9f), hi(-1e9f);
    BaseBounds(shown, [&](const mt::Vector3& p) { return mt::Vector3(p.x, p.y - centre.y, p.z); }, lo, hi);
    const mt::Vector3 from = lo.x <= hi.x ? mt::Vector3((lo.x + hi.x) * 0.5f, centre.y, (lo.y + hi.y) * 0.5f) : centre;
    const BoardCell* behindPlace = BoardCell::At(place->row - 1, place->col);
    const PlaceHolderProperties* behind = behindPlace ? behindPlace->placeHolder() : nullptr;
    NumberBox number;
    const bool watch = behind && !behind->isOff && number.Read(*behind, _largeNumbers, camera);
    // The planes turned into each node's own directions, and each run's sides, made when first
    // asked (a scale whose base is not inside asks for none, a covered run stops the asking).
    static std::vector<RunSides> sides;
    struct Turned {
        bool ready = false;
        mt::Vector3 planes[5];
    };
    static std::vector<Turned> turned;
    sides.assign(shown.runs().size(), RunSides());
    turned.assign(shown.placementCount(), {});
    const auto sidesOf = [&](const ShownPoints::Run& run) -> const RunSides& {
        RunSides& made = sides[static_cast<size_t>(&run - shown.runs().data())];
        if (made.made) return made;
        Turned& node = turned[run.placement];
        const mt::Matrix4& m = shown.Placement(run);
        if (!node.ready) {
            const glm::mat3 back = glm::transpose(glm::mat3(m));
            for (int i = 0; i < 5; ++i) node.planes[i] = back * number.Side(i);
            node.ready = true;
        }
        made.Make(number, node.planes, run, from);
        return made;
    };
    const float limit = _spacing * 0.5f * kInside;
    float scale = 1.0f;
    mt::Vector3 to = from;
    for (float k = 1.0f; k >= kSmallest - 1e-4f; k -= 0.05f) {
        scale = k;
        const auto moved = [&](const mt::Vector3& p) { return from + (p - from) * k - centre; };
        mt::Vector2 baseLo(1e9f), baseHi(-1e9f);
        BaseBounds(shown, moved, baseLo, baseHi);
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
        const SidesAtScale atScale(number, camera, from, to, k);
        const bool clear = !watch || std::none_of(shown.runs().begin(), shown.runs().end(), [&](ShownPoints::Run& run) {
            if (atScale.Misses(number, sidesOf(run))) return false;
            for (size_t i = 0; i < run.partCount(); ++i) {
                const ShownPoints::Part& part = shown.Placed(run, i);
                if (number.Misses(camera, placed(part.box.lo), placed(part.box.hi))) continue;
                const std::span<const mt::Vector3> points = shown.Points(part);
                if (std::any_of(points.begin(), points.end(), [&](const mt::Vector3& p) { return number.Covers(camera, placed(p)); }))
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
