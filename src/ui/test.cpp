/*
 * Logs the local position, then tweens it to the fixed point; two Yoyo legs of 0.25 seconds bring
 * it back after half a second.
 */
#include "ui/test.h"

#include <cstdio>

#include "platform/core/Log.h"
#include "platform/tween/Tween.h"

void test::Start() {
    const mt::Vector3 p = transform().localPosition();
    char line[96];
    std::snprintf(line, sizeof line, "(%.2f, %.2f, %.2f)", static_cast<double>(p.x), static_cast<double>(p.y),
                  static_cast<double>(p.z));
    mt::Log::Info(line);
    mt::Tween::LocalMove(transform(), {-84.7f, 64.6f, 11.1f}, 0.25f).SetLoops(2, mt::LoopType::Yoyo);
}
