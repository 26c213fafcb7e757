#pragma once
// The prefab reader, shared by the files of its jobs: ModelPrefabReader.cpp reads the node tree
// and its meshes, colliders, bodies and particle effects (shapes from ModelShapes' table);
// ModelPrefabFields.cpp reads the components and checks their fields against the classes'
// tables. One pass over a parsed document; the first problem found becomes the message.
#include <nlohmann/json_fwd.hpp>
#include <string>
#include <vector>

#include "content/ModelPrefab.h"
#include "content/ModelShapes.h"
#include "platform/core/JsonFields.h"

class ModelPrefab::Reader : public mt::JsonFields {
public:
    Reader(const std::string& file, ModelPrefab& out) : JsonFields(file), _out(out) {}

    bool Read(const nlohmann::json& doc);

private:
    struct Pending {
        const nlohmann::json* value;
        std::string field;
        int node;
        bool isModel;
    };

    // A number or [min, max].
    bool Range(const nlohmann::json& v, const std::string& field, float min, float max, mt::FloatRange& out);
    bool Points(const nlohmann::json& v, const std::string& field, size_t minCount, float limit, std::vector<mt::Vector2>& out);
    bool ReadNode(const nlohmann::json& v, const std::string& at, int parent, int depth);
    bool ReadCollider(const nlohmann::json& c, const std::string& at, Node& node);
    bool ReadParticle(const nlohmann::json& p, const std::string& at, Node& node);

    // The shape of a mesh (no material), made from its row of the shape table.
    bool Shape(const nlohmann::json& m, const std::string& at, bool allowParts, mt::Mesh& out);
    bool ShapeValue(const nlohmann::json& m, const std::string& at, const ModelShapes::Field& f, ModelShapes::Values& values);

    // One mesh of up to 32 shapes, each with its own colour and placement (baked into the
    // vertices, so every copy is one draw).
    bool Parts(const nlohmann::json& m, const std::string& at, bool allowParts, mt::Mesh& out);

    // The fields a shape may have: its own, the material's, and a part's placement and colour.
    bool ShapeKeys(const nlohmann::json& m, const std::string& at, bool topLevel, const std::vector<ModelShapes::Field>& own);
    bool ReadMesh(const nlohmann::json& m, const std::string& at, MeshPart& part);
    bool ReadComponent(const nlohmann::json& c, const std::string& at, int node, bool isModel);
    bool NodeRef(const nlohmann::json& v, const std::string& field, ModelFieldKind kind, int& out);
    bool ReadField(const ModelField& f, const nlohmann::json& v, const std::string& at, FieldSetting& s);

    ModelPrefab& _out;
    std::vector<Pending> _components;
};
