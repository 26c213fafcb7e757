#pragma once
// Small settings shared by tweens and sequences.
#include <cstdint>

namespace mt {

// How a tween with several loops plays its later loops.
enum class LoopType : uint8_t {
    Restart,      // every loop starts again from the start value
    Yoyo,         // every other loop plays backwards
    Incremental,  // every loop adds the first loop's change again (sequences treat it as Restart)
};

// How a rotate-to turns from its start angles to its end angles.
enum class RotateMode : uint8_t {
    Fast,            // each Euler angle the shortest way (350 -> 10 turns +20)
    FastBeyond360,   // every degree of the Euler change (350 -> 10 turns -340; 0 -> 720 turns twice)
};

}  // namespace mt
