#pragma once
// The mesh shapes a prefab's "mesh" may name, as one table: each shape's name, the fields it
// takes with their ranges, what a field the file leaves out is, and how the mesh is made from
// them. The prefab reader checks a mesh against its shape's row; "parts" (one mesh of several
// shapes) is the reader's own, since it nests the others. Format: docs/models.md.
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/Math.h"
#include "platform/render/Mesh.h"

class ModelShapes {
public:
    // Every value a shape can be made from; a row's defaults fill what a file leaves out.
    struct Values {
        float radius = 0.5f, height = 2.0f;
        float majorRadius = 0.4f, minorRadius = 0.1f;
        int segments = 16;
        bool segmentsGiven = false;  // the sphere's rings follow given segments, else 14
        mt::Vector3 size{1};
        std::vector<mt::Vector2> points;  // a lathe's profile, an extrusion's outline
        bool capStart = true, capEnd = false;
        float sweep = 360, depth = 0.1f, bevel = 0;
    };
    enum class Kind { Float, Int, Vector3, Bool, Points };
    struct Field {
        const char* name;
        Kind kind;
        float min = 0, max = 0;  // numbers; a point's coordinates lie within [-max, max]
        float Values::*number = nullptr;
        int Values::*whole = nullptr;
        mt::Vector3 Values::*vector = nullptr;
        bool Values::*flag = nullptr;
        // Points: the fewest, what a file without them is told, and whether x (a radius) may
        // not go below 0.
        size_t minPoints = 0;
        const char* missing = nullptr;
        bool radii = false;
    };
    struct Shape {
        const char* name;
        std::vector<Field> fields;
        Values defaults;
        mt::Mesh (*make)(const Values&);
        // What the first points field is told when the mesh comes out empty (an outline that
        // crosses itself); null when it cannot.
        const char* emptyProblem = nullptr;
    };

    static const std::vector<Shape>& All();
    // Null for a name that is not in the table.
    static const Shape* Find(std::string_view name);
    // "sphere, cube, ...", in table order.
    static std::string Names();
};
