// A prefab in a holder: the bee's prefab file (assets/models/TweenBee.json) built under a
// model holder as a level's cell would, its touch reaction played, then its last start scene,
// which takes it to its end pose and hides it.
//   build/examples/prefab_in_holder
#include <cstdio>
#include <string>

#include "content/ModelPrefabs.h"
#include "models/ModelAnimationBase.h"
#include "models/ModelHolderManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"

int main() {
    mt::Engine engine;
    mt::GameObject* holderObject = mt::GameObject::Create("Model Holder");
    auto* holder = holderObject->AddComponent<ModelHolderManager>();

    // Read once per run from the data folder (MT_DATA, else the build's), then shared.
    std::string error;
    mt::GameObject* bee = ModelPrefabs::Build(engine.scenes().GetActiveScene(), *holderObject, "TweenBee", error);
    if (!bee) {
        std::fprintf(stderr, "%s\n", error.c_str());
        return 1;
    }
    std::printf("built %s with %zu children\n", bee->GetComponent<ModelAnimationBase>()->ModelClassName().data(),
                bee->transform().childCount());
    engine.Step(1.0f / 60.0f);  // Awake and Start: the model reads its poses and builds its sequences

    holder->PlayAnimationForMouseDownAndEnter(true);  // what a press on the cell does
    for (int frame = 1; frame <= 30; ++frame) {
        engine.Step(1.0f / 60.0f);
        if (frame % 10 == 0) std::printf("touch, frame %d: turned to %.1f deg\n", frame, bee->transform().eulerAngles().y);
    }

    holder->PlayLastAnimationForStart(0);  // what a merge leaving this cell does
    for (int frame = 0; frame < 45; ++frame) engine.Step(1.0f / 60.0f);
    std::printf("after its last start the bee is %s\n", bee->activeSelf() ? "still shown" : "hidden");
    return bee->activeSelf() ? 1 : 0;
}
