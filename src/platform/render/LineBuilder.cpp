/*
 * Turns a list of points into solid-coloured triangles: a camera-facing quad for each segment,
 * with fans that fill the outside of turns and round the ends. The points are walked in order, and
 * the previous segment's direction and side are remembered so that the next quad can be joined to
 * it. Colour and width follow the distance travelled rather than the point index, so unevenly
 * spaced points still fade evenly. Output is appended, so several lines can share the same arrays.
 */
#include "platform/render/LineBuilder.h"

#include <algorithm>
#include <cmath>

namespace mt {
namespace {
constexpr float kPi = 3.14159265358979f;

// The returned index counts from the start of the shared array, so it stays right when other
// geometry is already there.
uint32_t Push(std::vector<StreamVertex>& v, const Vector3& p, uint32_t color) {
    StreamVertex sv{};
    sv.position = p;
    sv.uv = {0.5f, 0.5f};
    sv.color = color;
    sv.mode = static_cast<uint8_t>(StreamMode::Solid);
    v.push_back(sv);
    return static_cast<uint32_t>(v.size() - 1);
}

Vector3 SafeNormalize(const Vector3& v, const Vector3& fallback) {
    const float len = glm::length(v);
    return len > 1e-8f ? v / len : fallback;
}

// Fan around the centre from direction a to b (unit vectors) the short way; when they are
// opposite, the half turn goes through f.
void Fan(const Vector3& centre, const Vector3& a, const Vector3& b, const Vector3& f, float radius, int steps, uint32_t color,
         std::vector<StreamVertex>& v, std::vector<uint32_t>& idx) {
    // Rounding can push the dot product of unit vectors just past 1, where acos would give NaN.
    const float angle = std::acos(std::clamp(glm::dot(a, b), -1.0f, 1.0f));
    if (angle < 1e-3f) return;
    const Vector3 turn = glm::cross(a, b);
    const Vector3 axis = glm::length(turn) > 1e-4f ? glm::normalize(turn) : SafeNormalize(glm::cross(a, f), Vector3(0, 1, 0));
    // The step count is meant for a half turn: with 6 steps a 45 degree turn gives 1.5, rounded up
    // to 2 slices.
    const int n = std::max(1, static_cast<int>(std::ceil(static_cast<float>(steps) * angle / kPi)));
    const uint32_t c = Push(v, centre, color);
    uint32_t prev = Push(v, centre + a * radius, color);
    for (int i = 1; i <= n; ++i) {
        const Quaternion q = glm::angleAxis(angle * static_cast<float>(i) / static_cast<float>(n), axis);
        const uint32_t cur = Push(v, centre + (q * a) * radius, color);
        idx.insert(idx.end(), {c, prev, cur});
        prev = cur;
    }
}
}  // namespace

void LineBuilder::Build(const LineRenderer& line, const std::vector<Vector3>& pts, const View& view,
                        std::vector<StreamVertex>& v, std::vector<uint32_t>& idx) {
    const size_t n = pts.size();
    if (n == 0) return;
    // Distance along the line sets colour and width.
    float total = 0;
    for (size_t i = 1; i < n; ++i) total += glm::length(pts[i] - pts[i - 1]);
    auto viewAt = [&](const Vector3& p) { return view.orthographic ? view.forward : SafeNormalize(p - view.position, view.forward); };
    auto colorAt = [&](float t) { return PackColor(Color::Lerp(line.startColor, line.endColor, t)); };
    auto halfAt = [&](float t) { return std::max(0.0f, line.startWidth + (line.endWidth - line.startWidth) * t) * 0.5f; };

    if (total < 1e-6f) {
        // Every point in one place: a round dot where the line will grow from.
        if (line.numCapVertices <= 0) return;
        const Vector3 vd = viewAt(pts[0]);
        const Vector3 side = SafeNormalize(glm::cross(Vector3(1, 0, 0), vd), Vector3(0, 0, 1));
        const Vector3 fwd = SafeNormalize(glm::cross(vd, side), Vector3(1, 0, 0));
        // Two half turns, one through fwd and one through its opposite, close the circle.
        Fan(pts[0], side, -side, fwd, halfAt(0), line.numCapVertices * 2, colorAt(0), v, idx);
        Fan(pts[0], -side, side, -fwd, halfAt(0), line.numCapVertices * 2, colorAt(0), v, idx);
        return;
    }

    float along = 0;
    Vector3 prevDir(0), prevSide(0);
    bool havePrev = false;
    for (size_t i = 0; i + 1 < n; ++i) {
        const Vector3 a = pts[i], b = pts[i + 1];
        const float len = glm::length(b - a);
        // A repeated point has no direction; skipping it keeps the last real segment for the next
        // join.
        if (len < 1e-6f) continue;
        const Vector3 d = (b - a) / len;
        const float t0 = along / total, t1 = (along + len) / total;
        along += len;
        // The cross product vanishes when the segment runs straight along the view, hence the
        // fallback.
        const Vector3 side = SafeNormalize(glm::cross(d, viewAt((a + b) * 0.5f)), Vector3(0, 0, 1));
        const float h0 = halfAt(t0), h1 = halfAt(t1);
        const uint32_t c0 = colorAt(t0), c1 = colorAt(t1);

        if (!havePrev && line.numCapVertices > 0) Fan(a, side, -side, -d, h0, line.numCapVertices, c0, v, idx);
        if (havePrev && line.numCornerVertices > 0) {
            // Fill the gap on the outside of the turn.
            const float sign = glm::dot(d, prevSide) < 0 ? 1.0f : -1.0f;
            Fan(a, prevSide * sign, side * sign, prevDir, h0, line.numCornerVertices, c0, v, idx);
        }
        const uint32_t q0 = Push(v, a + side * h0, c0);
        const uint32_t q1 = Push(v, a - side * h0, c0);
        const uint32_t q2 = Push(v, b - side * h1, c1);
        const uint32_t q3 = Push(v, b + side * h1, c1);
        idx.insert(idx.end(), {q0, q1, q2, q0, q2, q3});
        prevDir = d;
        prevSide = side;
        havePrev = true;
    }
    // Repeated points at the end were skipped, so the cap takes its direction from the last real
    // segment.
    if (havePrev && line.numCapVertices > 0) Fan(pts[n - 1], prevSide, -prevSide, prevDir, halfAt(1), line.numCapVertices, colorAt(1), v, idx);
}

}  // namespace mt
