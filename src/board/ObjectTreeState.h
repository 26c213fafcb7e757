#pragma once
// The values of a few trees of scene objects at one moment, and putting them back: each object's
// parent and place among its siblings, its active flag and local transform, and what tweens and
// scripts change on its components (enabled flags, colours, blend shapes, texts, particle
// effects, bodies, and a model part's own run-time state). Putting them back first stops what was started on those objects since
// (stand-alone tweens made after the moment) and their routines and delayed calls. A tween that
// was already playing then and still plays (an idle flap of wings, a spin) goes on, and owns what
// it moves: that object's transform, or that component's values, stay as it has them.
//
// Storage is reserved up front: capturing into a reserved state allocates nothing.
#include <cstddef>
#include <span>
#include <string>
#include <vector>

#include "platform/core/Math.h"
#include "platform/core/Ref.h"
#include "platform/render/ParticleSystem.h"

namespace mt {
class Component;
class GameObject;
class Object;
}  // namespace mt

class ObjectTreeState {
public:
    void Reserve(size_t objects, size_t components, size_t values);
    // Starts a new moment: nothing held, tweens made from now on are the ones to stop.
    void Clear();
    // Adds the root and everything under it, depth first.
    void Capture(mt::GameObject& root);
    // `owned`: objects and components something still running animates from the moment on (a
    // model's scene that was playing then): they are left to it.
    void Restore(std::span<const mt::Object* const> owned = {}) const;
    bool Holds(const mt::GameObject& object) const;

    size_t ObjectCount() const { return _objects.size(); }
    size_t ComponentCount() const { return _components.size(); }
    size_t ValueCount() const { return _values.size(); }
    // What Capture would add for this tree: objects, components and values.
    static void Measure(const mt::GameObject& root, size_t& objects, size_t& components, size_t& values);

private:
    enum class Kind : unsigned char { Other, Mesh, Skinned, Sprite, Text, Particles, Body, RunState };

    struct ObjectValues {
        mt::Ref<mt::GameObject> object;
        mt::Ref<mt::GameObject> parent;
        size_t siblingIndex = 0;
        bool active = true;
        mt::Vector3 position{0};
        mt::Quaternion rotation{1, 0, 0, 0};
        mt::Vector3 scale{1};
    };
    struct ComponentValues {
        mt::Ref<mt::Component> component;
        Kind kind = Kind::Other;
        bool enabled = true;
        bool flagA = false;  // particles: playing; body: gravity
        bool flagB = false;  // body: kinematic
        mt::Color color{1, 1, 1, 1};
        mt::Vector3 a{0}, b{0};  // body: velocity, angular velocity
        float rate = 0;          // particles: emission rate
        mt::FloatRange lifetime;
        // In _values: a skinned renderer's blend shape weights, then a mesh's slot colours; or a
        // model part's run-time state.
        size_t first = 0, count = 0, weights = 0;
        std::string text;
    };

    static Kind KindOf(const mt::Component& c);
    void CaptureTree(mt::GameObject& object);
    void CaptureObject(mt::GameObject& object);
    void RestoreComponent(const ComponentValues& c, std::span<const mt::Object* const> owned) const;

    uint64_t _mark = 0;  // the last tween made before the moment
    std::vector<mt::Ref<mt::GameObject>> _roots;
    std::vector<ObjectValues> _objects;
    std::vector<ComponentValues> _components;
    std::vector<float> _values;
};
