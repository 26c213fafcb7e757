#pragma once
// A model built from its shipped prefab under a holder, with the game manager, a physics world
// and helpers to step time and find nodes by path.
#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "board/GameManager.h"
#include "content/ModelPrefabs.h"
#include "models/ModelAnimationBase.h"
#include "models/ModelHolderManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/PhysicsWorld.h"

namespace model_test {

class ModelScene : public ::testing::Test {
protected:
    void TearDown() override {
        physics.reset();
        engine.reset();
        ModelPrefabs::Forget();
    }
    // Builds the prefab and runs its first frame, so its sequences are built. `lean`: degrees
    // the holder leans back first, as a cell's does in play (LevelScene::kModelLean).
    template <class T = ModelAnimationBase>
    T* Build(const std::string& prefab, float lean = 0) {
        holderObject = mt::GameObject::Create("Holder");
        holderObject->transform().SetLocalEulerAngles({lean, 0, 0});
        holder = holderObject->AddComponent<ModelHolderManager>();
        std::string error;
        root = ModelPrefabs::Build(engine->scenes().GetActiveScene(), *holderObject, prefab, error);
        EXPECT_NE(root, nullptr) << error;
        if (!root) return nullptr;
        T* model = root->GetComponent<T>();
        EXPECT_NE(model, nullptr);
        engine->Step(0);
        return model;
    }
    // A node by its path from the model's root ("" is the root), or from the holder once a model
    // has moved it beside itself.
    mt::GameObject& Node(const std::string& path) {
        mt::Transform* t = path.empty() ? &root->transform() : Walk(root->transform(), path);
        if (!t) t = Walk(holderObject->transform(), path);
        if (!t) t = Walk(holderObject->transform(), path.substr(path.find('/') + 1));
        if (!t) t = Walk(holderObject->transform(), path.substr(path.rfind('/') + 1));
        EXPECT_NE(t, nullptr) << path;
        return t ? t->gameObject() : *root;
    }
    void Seconds(float s, float dt = 1.0f / 60.0f) {
        for (float t = 0; t < s - 1e-6f; t += dt) engine->Step(std::min(dt, s - t));
    }

    std::unique_ptr<mt::Engine> engine = MakeEngine();
    std::unique_ptr<mt::PhysicsWorld> physics = std::make_unique<mt::PhysicsWorld>();
    mt::GameObject* holderObject = nullptr;
    ModelHolderManager* holder = nullptr;
    mt::GameObject* root = nullptr;

private:
    static std::unique_ptr<mt::Engine> MakeEngine() {
        auto e = std::make_unique<mt::Engine>();
        mt::GameObject::Create("GameManager")->AddComponent<GameManager>();
        return e;
    }
    static mt::Transform* Walk(mt::Transform& from, const std::string& path) { return from.Find(path); }
};

}  // namespace model_test
