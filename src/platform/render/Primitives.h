#pragma once
// Built-in meshes. Sizes follow the usual engine conventions: a unit cube, a sphere of diameter
// 1, a cylinder and a capsule 2 high and 1 across, a 10 x 10 plane facing +Y, a unit quad in XY
// facing -Z. Every mesh winds its triangles counter-clockwise seen from outside.
#include <memory>

#include "platform/render/Mesh.h"

namespace mt {

enum class PrimitiveType { Cube, Sphere, Cylinder, Cone, Capsule, Torus, Plane, Quad, RoundedBox, Pocket };

class Primitives {
public:
    // One shared, never-changing mesh per type, built on first use.
    static std::shared_ptr<const Mesh> Get(PrimitiveType type);

    static Mesh Cube(const Vector3& size = Vector3(1));
    static Mesh Sphere(float radius = 0.5f, int longitude = 20, int latitude = 14);
    static Mesh Cylinder(float radius = 0.5f, float height = 2.0f, int segments = 24);
    // Base at -height/2, apex at +height/2.
    static Mesh Cone(float radius = 0.5f, float height = 1.0f, int segments = 24);
    static Mesh Capsule(float radius = 0.5f, float height = 2.0f, int segments = 24, int rings = 8);
    // Ring around the Y axis.
    static Mesh Torus(float majorRadius = 0.4f, float minorRadius = 0.1f, int majorSegments = 32,
                      int minorSegments = 12);
    static Mesh Plane(const Vector2& size = Vector2(10), int subdivisions = 1);
    static Mesh Quad(const Vector2& size = Vector2(1));
    // A unit square plate facing +Y with a round pocket in the middle. Its blend shape 0 sinks
    // the pocket by depth and darkens it by darkness (0 keeps it light, 1 makes it black).
    static Mesh Pocket(float pocketRadius = 0.4f, float depth = 0.1f, float darkness = 0.45f, int segments = 32);
    // A box whose edges and corners are rounded with the given radius.
    static Mesh RoundedBox(const Vector3& size = Vector3(1), float radius = 0.15f, int segments = 4);
};

}  // namespace mt
