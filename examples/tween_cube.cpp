// A tween on a cube: an engine with no window, one cube, and a sequence that moves it up while
// it turns, then brings it back with a bounce. Stepped at 60 frames a second; the cube's
// height and turn are printed every quarter second.
//   build/examples/tween_cube
#include <cstdio>

#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Sequence.h"
#include "platform/tween/Tween.h"

int main() {
    mt::Engine engine;  // the frame loop and an empty scene; objects are created in it
    mt::GameObject* cube = mt::GameObject::Create("Cube");
    cube->AddComponent<mt::MeshRenderer>(mt::PrimitiveType::Cube, mt::Material(mt::Color(0.9f, 0.5f, 0.2f)));

    // Append runs after what is there, Join alongside the last appended tween.
    mt::Sequence::Create()
        .Append(mt::Tween::Move(cube->transform(), {0, 2, 0}, 0.5f).SetEase(mt::Ease::OutQuad))
        .Join(mt::Tween::Rotate(cube->transform(), {0, 90, 0}, 0.5f))
        .Append(mt::Tween::Move(cube->transform(), {0, 0, 0}, 0.75f).SetEase(mt::Ease::OutBounce))
        .SetLink(*cube);  // killed with the cube

    for (int frame = 0; frame <= 90; ++frame) {
        if (frame % 15 == 0)
            std::printf("t=%.2f s  y=%.3f  turn=%.1f deg\n", frame / 60.0, cube->transform().position().y,
                        cube->transform().eulerAngles().y);
        engine.Step(1.0f / 60.0f);
    }
    return cube->transform().position().y < 0.01f ? 0 : 1;  // back on the ground
}
