#pragma once
// One model as its prefab file (models/NAME.json) describes it: a tree of named nodes with
// their placement, meshes, colliders, bodies and particle effects, the model component on the
// root with its fields, and helper components on any node. Reading checks everything against
// the classes' field tables before anything is built, so a prefab that loads always builds;
// a bad file gives one message naming the file and the field. Format: docs/models.md.
#include <memory>
#include <nlohmann/json_fwd.hpp>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "models/ModelClass.h"
#include "platform/core/Math.h"
#include "platform/render/Material.h"
#include "platform/render/Mesh.h"
#include "platform/render/ParticleSystem.h"

namespace mt {
class Scene;
}

class ModelPrefab {
public:
    // Limits of a file: larger or deeper ones are refused.
    static constexpr size_t kMaxFileBytes = 256 * 1024;
    static constexpr int kMaxJsonDepth = 32;
    static constexpr int kMaxNodes = 200;
    static constexpr int kMaxNodeDepth = 12;
    static constexpr int kMaxTriangles = 2500;
    // Particles its effects may keep alive at once (each effect is held to its share).
    static constexpr int kMaxParticles = 256;
    // Layer of every model node: rays for the pointer pass through models to the cells.
    static constexpr int kModelLayer = 2;

    struct MeshPart {
        std::shared_ptr<const mt::Mesh> mesh;
        mt::Material material;
        float weight = 0;  // blend shape 0, when the mesh has one
    };
    struct ParticleDesc {
        std::string preset;
        std::optional<mt::Color> color;
        std::optional<float> rate;
        std::optional<mt::FloatRange> lifetime, size, speed;
        std::optional<float> gravity;
        std::optional<bool> loop;
        int peak = 0;  // the most particles it keeps alive: its cap
        void ApplyTo(mt::ParticleSystem& effect) const;
    };
    struct ColliderDesc {
        bool sphere = false;
        mt::Vector3 center{0};
        mt::Vector3 size{1};
        float radius = 0.5f;
    };
    struct FieldSetting {
        const ModelField* field = nullptr;
        float f = 0;
        int i = 0;
        bool b = false;
        mt::Vector3 v{0};
        mt::Ease ease = mt::Ease::Linear;
        mt::Color color{1, 1, 1, 1};
        std::vector<int> nodes;  // node indices of references
    };
    struct ComponentDesc {
        const ModelClass* cls = nullptr;
        std::vector<FieldSetting> settings;
    };
    struct Node {
        std::string name;
        std::string path;  // from the root, '/' between names; empty for the root
        int parent = -1;
        mt::Vector3 position{0}, rotation{0}, scale{1};
        bool active = true;
        std::optional<MeshPart> mesh;
        std::optional<ColliderDesc> collider;
        std::optional<float> bodyMass;
        std::optional<ParticleDesc> particle;
        std::vector<ComponentDesc> components;
    };

    const std::string& file() const { return _file; }
    const std::string& className() const { return _className; }
    const std::vector<Node>& nodes() const { return _nodes; }
    const ComponentDesc& model() const { return _model; }
    int triangles() const { return _triangles; }
    int particles() const { return _particles; }
    int holderParticle() const { return _holderParticle; }
    // Index of the node at a path, -1 for none.
    int NodeAt(std::string_view path) const;

    // Null with the message in `error` for a bad file.
    static std::shared_ptr<const ModelPrefab> Parse(std::string_view text, const std::string& fileName, std::string& error);
    static std::shared_ptr<const ModelPrefab> Read(const nlohmann::json& doc, const std::string& fileName, std::string& error);
    static std::shared_ptr<const ModelPrefab> Load(const std::string& path, const std::string& shownName, std::string& error);

    // Builds the nodes under the holder object and returns the model's own object (the root).
    mt::GameObject* Instantiate(mt::Scene& scene, mt::GameObject& holder) const;

private:
    class Reader;
    std::string _file;
    std::string _name;  // the file's own name: models/NAME.json
    std::string _className;
    std::vector<Node> _nodes;
    ComponentDesc _model;
    int _holderParticle = -1;
    int _triangles = 0;
    int _particles = 0;  // the effects' caps together
};
