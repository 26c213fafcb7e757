// Prefab files: every kind of fault gives one message naming the file and the field and builds
// nothing; every shipped prefab loads, sets every reference and builds its four sequences.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "content/ModelPrefab.h"
#include "content/ModelPrefabs.h"
#include "models/ModelAnimationBase.h"
#include "models/ModelHolderManager.h"
#include "models/catalogue/ModelClasses.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/SceneManager.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/ParticleSystem.h"
#include "platform/render/SkinnedMeshRenderer.h"

namespace {

// A small good prefab; each bad case changes one thing in it.
std::string Prefab(const std::string& fields = R"("_finalBeeTransformOfLastStartAnimation": "End")",
                   const std::string& rootExtra = "", const std::string& className = "TweenBee") {
    // The arguments are spliced in as raw JSON text with nothing added around them. An empty
    // fields gives "fields": {}, and a non-empty rootExtra must begin with its own comma because
    // it follows the position array. The raw strings are cut exactly where each piece goes, so the
    // quotes around the class name belong to the pieces, not to the argument.
    return R"({"model": {"class": ")" + className + R"(", "fields": {)" + fields + R"(}},
      "root": {"name": "Bee", "position": [0, 0.5, 0.6])" + rootExtra + R"(,
        "children": [
          {"name": "Body", "mesh": {"shape": "sphere", "color": "#f6c531"}},
          {"name": "Wings", "children": [{"name": "Left"}, {"name": "Right"}]},
          {"name": "End", "position": [0, 1, 1]}
        ]}})";
}

// One row of the fault table: what labels a failure in the test output, text is the whole file's
// content and not just the changed part, and message is compared for equality, so a change of
// wording in the parser has to be made here too.
struct BadCase {
    const char* what;
    std::string text;
    std::string message;  // the whole message after "models/Bad.json: "
};

// Each text goes through two routes, the parser alone and then the registry with a real holder,
// and both must give the same message. The texts carry a single fault each, so the expected
// message does not depend on the order in which the parser checks things.
TEST(ModelPrefabFile, EachFaultGivesOneMessageNamingTheFileAndTheField) {
    // This prefix is 41 characters long, so the first bracket stands in column 42. The outer
    // object is level 1, which makes the 32nd bracket level 33, the first one over the limit, and
    // it stands in column 42 + 31 = 73, as the message expects. Changing the prefix moves that
    // column.
    std::string deep = R"({"model": {"class": "TweenBee"}, "root": )";
    for (int i = 0; i < 60; ++i) deep += "[";
    // The brackets are closed again so that the text is well formed and depth is its only fault.
    for (int i = 0; i < 60; ++i) deep += "]";
    deep += "}";
    // Most rows take the good prefab and bend one argument; those that need another tree or top
    // level write out the whole file. In "not JSON" the text is 10 characters long, so the error
    // lies in column 11, just past its end. The row for holderParticle inserts at offset 1, right
    // after the opening brace, which makes it a top-level field ahead of "model".
    const std::vector<BadCase> cases = {
        {"not JSON", "{\"model\": ", "not valid JSON (line 1, column 11)"},
        {"too deep", deep, "nested deeper than 32 levels (line 1, column 73)"},
        {"not an object", "[1, 2]", "the file must hold one JSON object"},
        {"unknown top field", R"({"modle": {}})", "modle: unknown field"},
        {"unknown class", Prefab("", "", "TweenNope"), "model.class: unknown class \"TweenNope\""},
        {"helper as model", Prefab(R"("wing1": "Wings/Left", "wing2": "Wings/Right")", "", "TweenWings"),
         "model.class: \"TweenWings\" is not a model class; put it in a node's components"},
        {"unknown field", Prefab(R"("_finalBeeTransformOfLastStartAnimation": "End", "_punsh": [0, 1, 0])"),
         "model.fields._punsh: unknown field of TweenBee"},
        {"path names no node", Prefab(R"("_finalBeeTransformOfLastStartAnimation": "Wings/Middle")"),
         "model.fields._finalBeeTransformOfLastStartAnimation: names no node \"Wings/Middle\""},
        {"wrong type", Prefab(R"("_finalBeeTransformOfLastStartAnimation": "End", "_vibtro": "four")"),
         "model.fields._vibtro: must be a whole number"},
        {"reference not a path", Prefab(R"("_finalBeeTransformOfLastStartAnimation": 3)"),
         "model.fields._finalBeeTransformOfLastStartAnimation: must be a node path"},
        {"missing reference", Prefab(""), "model.fields._finalBeeTransformOfLastStartAnimation: missing (TweenBee needs it)"},
        {"short array", Prefab(R"("_finalBeeTransformOfLastStartAnimation": "End", "_punch": [0, 60])"),
         "model.fields._punch: must be an array of 3 numbers"},
        {"out of range", Prefab(R"("_finalBeeTransformOfLastStartAnimation": "End", "_durationSecondStartBase": 1e9)"),
         "model.fields._durationSecondStartBase: must lie between 0 and 60"},
        {"unknown helper field", Prefab(R"("_finalBeeTransformOfLastStartAnimation": "End")",
                                        R"(, "components": [{"class": "TweenWings", "fields": {"wing3": "Wings/Left"}}])"),
         "root.components[0].fields.wing3: unknown field of TweenWings"},
        {"helper reference missing", Prefab(R"("_finalBeeTransformOfLastStartAnimation": "End")",
                                            R"(, "components": [{"class": "TweenWings", "fields": {"wing1": "Wings/Left"}}])"),
         "root.components[0].fields.wing2: missing (TweenWings needs it)"},
        {"unknown shape", Prefab(R"("_finalBeeTransformOfLastStartAnimation": "End")", R"(, "mesh": {"shape": "blob"})"),
         "root.mesh.shape: unknown shape \"blob\" (one of sphere, cube, roundedBox, cylinder, cone, capsule, torus, quad, "
         "lathe, extrude, parts)"},
        {"bad colour", Prefab(R"("_finalBeeTransformOfLastStartAnimation": "End")", R"(, "mesh": {"shape": "cube", "color": "red"})"),
         "root.mesh.color: must be \"#rrggbb\", \"#rrggbbaa\" or [r, g, b(, a)]"},
        {"crossed outline", Prefab(R"("_finalBeeTransformOfLastStartAnimation": "End")",
                                   R"(, "mesh": {"shape": "extrude", "outline": [[0, 0], [1, 1], [1, 0], [0, 1]]})"),
         "root.mesh.outline: crosses itself or encloses nothing"},
        {"short profile", Prefab(R"("_finalBeeTransformOfLastStartAnimation": "End")",
                                 R"(, "mesh": {"shape": "lathe", "profile": [[0.5, 0]]})"),
         "root.mesh.profile: must be an array of 2 to 64 [x, y] points"},
        {"too many triangles", Prefab(R"("_finalBeeTransformOfLastStartAnimation": "End")",
                                      R"(, "mesh": {"shape": "sphere", "segments": 64})"),
         "root: the meshes have 5936 triangles; a model may have at most 2500"},
        {"too many particles",
         R"({"model": {"class": "TweenBee", "fields": {"_finalBeeTransformOfLastStartAnimation": "End"}},
             "root": {"name": "Bee", "particle": {"preset": "fire", "rate": 500, "lifetime": 10},
                      "children": [{"name": "End", "particle": {"preset": "dust", "rate": 100, "lifetime": [0.2, 1]}}]}})",
         "root: the particle effects keep up to 326 particles alive; a model may have at most 256"},
        {"unknown preset", Prefab(R"("_finalBeeTransformOfLastStartAnimation": "End")", R"(, "particle": {"preset": "rain"})"),
         "root.particle.preset: unknown preset \"rain\" (one of dust, pour, smoke, fire, sparkle)"},
        {"holder particle without one", Prefab(R"("_finalBeeTransformOfLastStartAnimation": "End")").insert(1, R"("holderParticle": "End", )"),
         "holderParticle: names node \"End\", which has no particle effect"},
        {"duplicate sibling",
         R"({"model": {"class": "TweenBee", "fields": {"_finalBeeTransformOfLastStartAnimation": "A"}},
             "root": {"name": "Bee", "children": [{"name": "A"}, {"name": "B", "children": [{"name": "C"}, {"name": "C"}]}]}})",
         "root.children[1].children[1].name: \"C\" is already the name of a sibling; paths must be unique"},
        {"slash in a name", R"({"model": {"class": "TweenBee"}, "root": {"name": "a/b"}})",
         "root.name: must be 1 to 64 characters without '/'"},
    };
    // One engine serves all the rows, since the holders need an active scene to live in. Whatever
    // a row creates must therefore be gone before the next one starts.
    mt::Engine engine;
    for (const BadCase& c : cases) {
        SCOPED_TRACE(c.what);
        // Declared inside the loop so that a row which reports nothing cannot pass on the text
        // left by the row before it.
        std::string error;
        EXPECT_EQ(ModelPrefab::Parse(c.text, "models/Bad.json", error), nullptr);
        EXPECT_EQ(error, "models/Bad.json: " + c.message);
        // Through the registry the holder stays empty.
        ModelPrefabs::Put("Bad", c.text);
        // A fresh holder for each row, so HasModel and the child count below can only reflect this
        // build.
        mt::GameObject* holderObject = mt::GameObject::Create("Holder");
        auto* holder = holderObject->AddComponent<ModelHolderManager>();
        std::string buildError;
        EXPECT_EQ(ModelPrefabs::Build(engine.scenes().GetActiveScene(), *holderObject, "Bad", buildError), nullptr);
        // This holds only because the name "Bad" used with the registry leads to the same
        // "models/Bad.json" that was handed to Parse above; the two must be renamed together.
        EXPECT_EQ(buildError, error);
        EXPECT_FALSE(holder->HasModel());
        // HasModel alone would not notice a half-built tree left under the holder; the child count
        // does.
        EXPECT_EQ(holderObject->transform().childCount(), 0u);
        mt::GameObject::DestroyImmediate(holderObject);
    }
    // The registry is reached through static calls and is not tied to the engine above, so the
    // broken entry is dropped here before other tests use it.
    ModelPrefabs::Forget();
}

TEST(ModelPrefabFile, NamesThatAreNotPlainAreRefusedBeforeAnyFileIsRead) {
    // A climb out of the folder, an absolute path, an empty name, a space and a backslash: each
    // breaks the rule for names in a different way.
    for (const char* name : {"../levels/level01", "/etc/passwd", "", "Bee Jar", "a\\b"}) {
        std::string error;
        EXPECT_EQ(ModelPrefabs::Get(name, error), nullptr) << name;
        EXPECT_NE(error.find("must be 1 to 64 letters, digits"), std::string::npos) << error;
    }
    std::string error;
    // A well-formed name passes the check above and fails later, at the lookup, with a different
    // message. This keeps the two kinds of failure apart.
    EXPECT_EQ(ModelPrefabs::Get("TweenNoSuchModel", error), nullptr);
    EXPECT_EQ(error, "no prefab models/TweenNoSuchModel.json");
}

TEST(ModelPrefabFile, AGoodPrefabBuildsItsTreeAndSetsItsFields) {
    mt::Engine engine;
    std::string error;
    auto prefab = ModelPrefab::Parse(
        Prefab(R"("_finalBeeTransformOfLastStartAnimation": "End", "_vibtro": 7, "_durationSecondStartBase": 0.8)",
               R"(, "components": [{"class": "TweenWings", "fields": {"wing1": "Wings/Left", "wing2": "Wings/Right"}}])"),
        "models/Good.json", error);
    ASSERT_NE(prefab, nullptr) << error;
    EXPECT_EQ(prefab->className(), "TweenBee");
    // Nodes are numbered parent first, then its children in file order, each with its whole
    // subtree: Bee 0, Body 1, Wings 2, Left 3, Right 4, End 5.
    EXPECT_EQ(prefab->NodeAt("Wings/Right"), 4);
    mt::GameObject* holderObject = mt::GameObject::Create("Holder");
    auto* holder = holderObject->AddComponent<ModelHolderManager>();
    mt::GameObject* root = prefab->Instantiate(engine.scenes().GetActiveScene(), *holderObject);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(root->transform().parent(), &holderObject->transform());
    EXPECT_EQ(root->transform().localPosition(), mt::Vector3(0, 0.5f, 0.6f));
    // No frame has run yet, so the holder must know its model as soon as Instantiate returns.
    ASSERT_TRUE(holder->HasModel());
    auto* model = root->GetComponent<ModelAnimationBase>();
    // The 0.8 comes from _durationSecondStartBase in the text, which shows that a setting reaches
    // the live component and not just the parsed description.
    EXPECT_FLOAT_EQ(model->GetLastStartAnimationDuration(), 0.8f);
    EXPECT_NE(root->transform().Find("Body")->gameObject().GetComponent<mt::MeshRenderer>(), nullptr);
    EXPECT_EQ(root->layer(), ModelPrefab::kModelLayer);  // the pointer's rays pass through models
}

// Every shipped prefab: it loads, builds, every reference field of every component is set, the
// four sequences are filled once the first frame has run, and it keeps to the triangle budget.
TEST(ShippedPrefabs, EveryPrefabLoadsSetsItsReferencesAndBuildsItsSequences) {
    // Drops prefabs that an earlier test may have put in by hand, so that the names below stand
    // for the shipped files.
    ModelPrefabs::Forget();
    const std::vector<std::string> names = ModelPrefabs::Names();
    // With no names the loop would not run at all and the test would pass without checking
    // anything.
    ASSERT_FALSE(names.empty());
    for (const std::string& name : names) {
        SCOPED_TRACE(name);
        // A new engine for each prefab, so objects and tweens of one model cannot affect the next.
        mt::Engine engine;
        std::string error;
        auto prefab = ModelPrefabs::Get(name, error);
        ASSERT_NE(prefab, nullptr) << error;
        EXPECT_LE(prefab->triangles(), ModelPrefab::kMaxTriangles);
        ASSERT_NE(ModelClasses::Find(prefab->className()), nullptr);
        // Every reference a component declares is set in the file (optional ones too: the
        // shipped look uses them all).
        auto checkAllReferences = [&](const ModelPrefab::ComponentDesc& d) {
            for (const ModelField& f : d.cls->fields()) {
                if (!f.IsReference()) continue;
                bool set = false;
                // Fields are matched by address, not by name, so the settings must point into the
                // same list that fields() returns; a copy of that list would make every reference
                // look unset. A setting with an empty node list also counts as unset.
                for (const auto& s : d.settings) set = set || (s.field == &f && !s.nodes.empty());
                // An expectation, not an assertion, so one run reports all the unset references of
                // a prefab.
                EXPECT_TRUE(set) << d.cls->name << "." << f.name << " is not set";
            }
        };
        // The model's own component is kept apart from the components listed on the nodes, so both
        // have to be walked.
        checkAllReferences(prefab->model());
        for (const auto& node : prefab->nodes())
            for (const auto& c : node.components) checkAllReferences(c);
        mt::GameObject* holderObject = mt::GameObject::Create("Holder");
        auto* holder = holderObject->AddComponent<ModelHolderManager>();
        mt::GameObject* root = prefab->Instantiate(engine.scenes().GetActiveScene(), *holderObject);
        ASSERT_NE(root, nullptr);
        engine.Step(1.0f / 60.0f);
        auto* model = root->GetComponent<ModelAnimationBase>();
        ASSERT_NE(model, nullptr);
        EXPECT_EQ(holder->TransformsOfObjectInCurrentPlaceHolder().front(), root);
        // The touch reaction and its rewind are never empty; start scenes may be (the blocks
        // say which), but each is a live, kept sequence.
        EXPECT_GT(model->SequenceMouseDown().Duration(), 0.0f);
        EXPECT_GT(model->SequenceMouseDownRewind().Duration(), 0.0f);
        EXPECT_TRUE(model->SequenceStartFirst().IsActive());
        EXPECT_TRUE(model->SequenceStartLast().IsActive());
    }
}

}  // namespace
