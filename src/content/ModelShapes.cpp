/*
 * Holds the table of mesh shapes that prefab files can name. Small helpers build the field
 * descriptions, each tying a JSON name and range to a member of Values through a member pointer,
 * so a reader can check and store a field without knowing the shape. A row's make function then
 * turns the filled Values into a mesh by calling Primitives or MeshMaker. Adding a shape means
 * adding a row, plus a member in Values if it needs a new kind of value.
 */
#include "content/ModelShapes.h"

#include <algorithm>

#include "platform/render/MeshMaker.h"
#include "platform/render/Primitives.h"

namespace {

using Field = ModelShapes::Field;
using Kind = ModelShapes::Kind;
using Values = ModelShapes::Values;
using mt::Primitives;

// The default lower bound sits just above 0 to rule out zero dimensions; rows where 0 is
// meaningful, such as bevel, pass their own.
Field Number(const char* name, float Values::*member, float min = 0.001f, float max = 20) {
    Field f{name, Kind::Float, min, max};
    f.number = member;
    return f;
}
Field Segments() {
    Field f{"segments", Kind::Int, 3, 64};
    f.whole = &Values::segments;
    return f;
}
Field Size() {
    Field f{"size", Kind::Vector3, 0.001f, 20};
    f.vector = &Values::size;
    return f;
}
Field Flag(const char* name, bool Values::*member) {
    Field f{name, Kind::Bool};
    f.flag = member;
    return f;
}
// The 20 limits coordinates on both sides, to [-20, 20]; with radii set, x must also not go below
// 0.
Field Points(const char* name, size_t minPoints, const char* missing, bool radii) {
    Field f{name, Kind::Points, 0, 20};
    f.minPoints = minPoints;
    f.missing = missing;
    f.radii = radii;
    return f;
}
// Sets the three most shared defaults; the others keep the initial values in Values, so the torus
// row's 0.5 and 2 are just fillers.
Values With(float radius, float height, int segments) {
    Values v;
    v.radius = radius;
    v.height = height;
    v.segments = segments;
    return v;
}

}  // namespace

const std::vector<ModelShapes::Shape>& ModelShapes::All() {
    // Some rows adjust what they are given. A sphere with 12 given segments gets 12 * 2 / 3 = 8
    // rings, and one with 3 gets 3, since 2 is raised to the minimum; with none given it has 20
    // segments and 14 rings. roundedBox accepts up to 64 segments but uses at most 8, and quad
    // ignores size.z.
    static const std::vector<Shape> shapes = {
        {"sphere", {Number("radius", &Values::radius), Segments()}, With(0.5f, 2, 20),
         [](const Values& v) { return Primitives::Sphere(v.radius, v.segments, v.segmentsGiven ? std::max(3, v.segments * 2 / 3) : 14); }},
        {"cube", {Size()}, {}, [](const Values& v) { return Primitives::Cube(v.size); }},
        {"roundedBox", {Size(), Number("radius", &Values::radius, 0, 10), Segments()}, With(0.15f, 2, 4),
         [](const Values& v) { return Primitives::RoundedBox(v.size, v.radius, std::min(v.segments, 8)); }},
        {"cylinder", {Number("radius", &Values::radius), Number("height", &Values::height), Segments()}, With(0.5f, 2, 24),
         [](const Values& v) { return Primitives::Cylinder(v.radius, v.height, v.segments); }},
        {"cone", {Number("radius", &Values::radius), Number("height", &Values::height), Segments()}, With(0.5f, 1, 24),
         [](const Values& v) { return Primitives::Cone(v.radius, v.height, v.segments); }},
        {"capsule", {Number("radius", &Values::radius), Number("height", &Values::height), Segments()}, With(0.5f, 2, 16),
         [](const Values& v) { return Primitives::Capsule(v.radius, v.height, v.segments, 6); }},
        {"torus", {Number("majorRadius", &Values::majorRadius), Number("minorRadius", &Values::minorRadius), Segments()},
         With(0.5f, 2, 24), [](const Values& v) { return Primitives::Torus(v.majorRadius, v.minorRadius, v.segments, 8); }},
        {"quad", {Size()}, {}, [](const Values& v) { return Primitives::Quad({v.size.x, v.size.y}); }},
        {"lathe",
         {Points("profile", 2, "missing (the [radius, y] points to turn)", true), Segments(), Flag("capStart", &Values::capStart),
          Flag("capEnd", &Values::capEnd), Number("sweep", &Values::sweep, 1, 360)},
         With(0.5f, 2, 16), [](const Values& v) { return mt::MeshMaker::Lathe(v.points, v.segments, v.capStart, v.capEnd, v.sweep); }},
        {"extrude",
         {Points("outline", 3, "missing (the [x, y] points of the outline)", false), Number("depth", &Values::depth),
          Number("bevel", &Values::bevel, 0, 10)},
         {}, [](const Values& v) { return mt::MeshMaker::Extrude(v.points, v.depth, v.bevel); }, "crosses itself or encloses nothing"},
    };
    return shapes;
}

// The match is exact, case included. The pointer stays valid, as the table is built once and never
// changes.
const ModelShapes::Shape* ModelShapes::Find(std::string_view name) {
    for (const Shape& s : All())
        if (name == s.name) return &s;
    return nullptr;
}

std::string ModelShapes::Names() {
    std::string names;
    // The separator goes before each name except the first; the std::string around s.name is
    // needed because two char pointers cannot be added.
    for (const Shape& s : All()) names += (names.empty() ? "" : ", ") + std::string(s.name);
    return names;
}
