#pragma once
// A die with pips, for a die style that shows them (the board's dice are rounded boxes with
// their number): a rounded cube with pips. Its faces are laid out so that the game's die rotation for
// an id (Euler degrees, Z then X then Y) turns the face with that many pips upwards:
//   1 (90, 0, 0)  2 (0, 180, 90)  3 (-180, 180, 90)  4 (-90, 180, 0)  5 (180, 180, 0)  6 (0, 180, 0)
// 7 and 8 reuse the rotations of 1 and 2; ExtraPips covers those faces with seven or eight.
#include "platform/render/Mesh.h"

class Dice {
public:
    // Local direction of the face that shows the count (1..8) on top.
    static mt::Vector3 FaceNormal(int count);
    // Sub-mesh 0 the body, sub-mesh 1 the pips (give it a dark material).
    static mt::Mesh Build(float size = 1.0f, float cornerRadius = 0.18f);
    // The pips of a count on the face FaceNormal(count) names, raised a little so they lie over
    // the face's own pips; for the dots of 7 and 8.
    static mt::Mesh ExtraPips(int count, float size = 1.0f);

private:
    static void AddPips(mt::Mesh& mesh, int count, const mt::Vector3& normal, float size, float lift);
};
