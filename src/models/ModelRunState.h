#pragma once
// A part of a model that keeps state of its own from frame to frame (a throw in flight, how long
// a body has lain still, a touch layer's offset): an undo reads it with the model's nodes and
// puts it back, so the part goes on from there rather than from what happened since.
namespace mt {
class GameObject;
}

class ModelRunState {
public:
    static constexpr int kMostValues = 12;

    virtual ~ModelRunState() = default;
    // How many values it keeps (at most kMostValues), and reading and writing them in order.
    virtual int RunStateSize() const = 0;
    virtual void SaveRunState(float* out) const = 0;
    virtual void LoadRunState(const float* in) = 0;
    // An object it keeps outside the model's tree (a stand-in the part's tweens move), kept and
    // put back with it; none by default.
    virtual mt::GameObject* KeptBeside() const { return nullptr; }
};
