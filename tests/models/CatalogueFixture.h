#pragma once
// A model from its shipped prefab (or a variant of it) under a plain holder, with the physics
// world stepped beside the engine, and ways to read its nodes as the scene plays.
#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <memory>
#include <nlohmann/json.hpp>
#include <sstream>
#include <string>

#include "board/GameManager.h"
#include "content/ModelPrefabs.h"
#include "models/ModelAnimationBase.h"
#include "models/ModelHolderManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/physics/PhysicsWorld.h"

namespace catalogue_test {

constexpr float kFrame = 1.0f / 60.0f;

class CatalogueModel : public ::testing::Test {
protected:
    void SetUp() override {
        engine = std::make_unique<mt::Engine>();
        physics = std::make_unique<mt::PhysicsWorld>();
        mt::GameObject::Create("GameManager")->AddComponent<GameManager>();
    }
    void TearDown() override {
        ModelPrefabs::Forget();
        physics.reset();
        engine.reset();
    }
    // Builds the prefab under a fresh holder and runs its first frame.
    mt::GameObject* Build(const std::string& name) {
        holderObject = mt::GameObject::Create("Holder " + name);
        holder = holderObject->AddComponent<ModelHolderManager>();
        std::string error;
        root = ModelPrefabs::Build(engine->scenes().GetActiveScene(), *holderObject, name, error);
        EXPECT_NE(root, nullptr) << error;
        model = root ? root->GetComponent<ModelAnimationBase>() : nullptr;
        Frames(1);
        return root;
    }
    // The shipped prefab's text with some of its model fields changed, kept under a new name.
    static void PutVariant(const std::string& shipped, const std::string& name, const nlohmann::json& fields) {
        nlohmann::json doc = Shipped(shipped);
        for (const auto& [key, value] : fields.items()) doc["model"]["fields"][key] = value;
        ModelPrefabs::Put(name, doc.dump());
    }
    static nlohmann::json Shipped(const std::string& name) {
        std::ifstream in(ModelPrefabs::Folder() + "/" + name + ".json");
        std::stringstream text;
        text << in.rdbuf();
        return nlohmann::json::parse(text.str());
    }
    void Frames(int n) {
        for (int i = 0; i < n; ++i) {
            engine->Step(kFrame);
            physics->Advance(kFrame);
        }
    }
    void Seconds(float s) { Frames(static_cast<int>(std::lround(s / kFrame))); }
    mt::GameObject& Node(const char* path) const {
        mt::Transform* t = root->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t->gameObject();
    }
    // Nodes that keep to the cell live under the holder once built.
    mt::GameObject& HolderNode(const char* path) const {
        mt::Transform* t = holderObject->transform().Find(path);
        EXPECT_NE(t, nullptr) << path;
        return t->gameObject();
    }

    std::unique_ptr<mt::Engine> engine;
    std::unique_ptr<mt::PhysicsWorld> physics;
    mt::GameObject* holderObject = nullptr;
    ModelHolderManager* holder = nullptr;
    mt::GameObject* root = nullptr;
    ModelAnimationBase* model = nullptr;
};

inline void ExpectNear(const mt::Vector3& a, const mt::Vector3& b, float eps, const char* what) {
    EXPECT_LT(glm::distance(a, b), eps) << what << ": (" << a.x << ", " << a.y << ", " << a.z << ") against (" << b.x << ", "
                                        << b.y << ", " << b.z << ")";
}

// The same rotation, whatever Euler angles describe it.
inline bool SameRotation(const mt::Vector3& a, const mt::Vector3& b, float eps = 1e-3f) {
    return std::abs(glm::dot(mt::EulerToQuaternion(a), mt::EulerToQuaternion(b))) > 1.0f - eps;
}

}  // namespace catalogue_test
