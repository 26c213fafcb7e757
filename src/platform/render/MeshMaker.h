#pragma once
// Meshes shaped from a few numbers, for the low-poly models: a profile turned about Y (jars,
// pots, buckets, glasses), a 2D outline extruded along Z with an optional bevel (leaves, wings,
// blades, planks), and blend-shape pairs (one mesh whose shape 0 reaches a second shape).
// Every mesh winds counter-clockwise seen from outside, as the primitives do.
#include <string>
#include <vector>

#include "platform/render/Mesh.h"

namespace mt {

class MeshMaker {
public:
    // Turns a profile of (radius, y) points about the Y axis with `segments` steps. Follow the
    // surface with its outside on the right when walking from the first point to the last
    // (outside up, over a rim, down the inside). Corners sharper than about 40 degrees stay
    // crisp; gentler ones are shaded smooth. An end with a radius above 0 is closed by a flat
    // disc when its cap flag is set. A sweep below 360 degrees turns only that far (a handle
    // from a circle profile), leaving the sides open and the ends uncapped.
    static Mesh Lathe(const std::vector<Vector2>& profile, int segments = 16, bool capStart = true,
                      bool capEnd = false, float sweepDegrees = 360.0f);
    // Extrudes a simple polygon in XY (either winding; concave is fine) by `depth` along Z,
    // centred on z = 0. A bevel above 0 chamfers both rims by that much, inwards and along Z.
    static Mesh Extrude(const std::vector<Vector2>& outline, float depth, float bevel = 0);
    // The base mesh with one blend shape (index 0, named `name`) that reaches `target` at
    // full weight. Both must have the same vertex count; false (and `out` untouched) otherwise.
    static bool BlendPair(const Mesh& base, const Mesh& target, const std::string& name, Mesh& out);
    // A copy bent about the Z axis: each vertex turns about (0, bottom, 0) by `degrees` times
    // its height above the bottom over the mesh's height (a branch that leans over).
    static Mesh Bent(const Mesh& mesh, float degrees);
    // A copy scaled per axis about the centre of its bottom (a flat tyre, a squashed cake).
    static Mesh Squashed(const Mesh& mesh, const Vector3& factor);
    // A copy with every vertex pushed `distance` along its normal (swelling).
    static Mesh Inflated(const Mesh& mesh, float distance);
    // A copy tinted through its vertex colours (compound meshes keep each part's colour).
    static void Tint(Mesh& mesh, const Color& color);
    // Triangles of a simple polygon by ear clipping, counter-clockwise; empty when degenerate.
    static std::vector<uint32_t> Triangulate(const std::vector<Vector2>& polygon);
};

}  // namespace mt
