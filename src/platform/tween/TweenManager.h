#pragma once
// Owns every tween and sequence of the running engine and advances them once a frame in the
// engine's tween stage, with game time. It is created with the engine's first tween and lives as
// long as that engine: a new engine starts with no tweens, and handles from an old one read as
// dead.
//
// Tweens live in pools and are addressed by generation-checked handles, so a handle never
// reaches a recycled tween. A tween's slot (its handle's index, and where its rarely read part
// lives) never changes; its frame-hot part sits in a list kept in creation order, which a frame
// walks front to back, so tweens update in the order they were made and the walk stays one dense
// run of memory after any churn. A tween whose target object is destroyed is killed, and so is a
// sequence holding one. Callbacks may create, kill, complete or restart any tween, their own
// included: memory is only recycled at the end of the tween stage.
#include <cstddef>
#include <cstdint>
#include <functional>
#include <vector>

#include "platform/tween/OrderedPool.h"
#include "platform/tween/StablePool.h"
#include "platform/tween/TweenNode.h"

namespace mt {

class Object;

class TweenManager {
public:
    // The running engine's manager, made on first use; null when no engine runs.
    static TweenManager* TryGet();
    // The manager if one exists, without making one.
    static TweenManager* Current();

    TweenManager(const TweenManager&) = delete;
    TweenManager& operator=(const TweenManager&) = delete;
    ~TweenManager();

    // One frame of the tween stage (the engine's hook calls it with the frame's delta time).
    void Update(float deltaTime);

    // Stand-alone tweens and sequences that have not been killed.
    size_t ActiveCount() const;
    // Every live pooled tween, nested ones included.
    size_t LiveNodeCount() const { return _extras.liveCount(); }
    // Grows the pools ahead so that the next `tweens` creations do not allocate.
    void Reserve(uint32_t tweens);

    // Target queries; they see stand-alone tweens and sequences only, not tweens nested in a
    // sequence.
    int KillAll(const Object& target);
    int CompleteAll(const Object& target);  // without on-complete callbacks
    bool IsTweening(const Object& target) const;
    // Stand-alone tweens playing (not paused, not finished) on the target.
    bool IsPlayingOn(const Object& target) const;
    void SequenceTargets(uint64_t sequence, std::vector<const Object*>& out) const;
    // The last tween made so far: a mark to tell later ones by.
    static uint64_t Mark();
    // Takes back the stand-alone tweens made after the mark whose target the filter accepts:
    // newest first, each goes back to its start (a blendable one takes back what it added),
    // then is killed.
    int TakeBackMadeAfter(uint64_t mark, const std::function<bool(const Object&)>& accept);
    void KillEverything();

    // Used by the Tween and Sequence handles.
    uint64_t Create(detail::TrackKind kind, float duration, const Object* target);
    // A float tween between given values handing them to a small inline setter: the common
    // case, built in one go.
    uint64_t CreateFloat(float from, float to, float duration, const detail::FloatSink& sink);
    detail::TweenNode* Find(uint64_t handle);
    const detail::TweenNode* Find(uint64_t handle) const;
    void SetFloatAccess(detail::TweenNode& n, std::function<float()> get, std::function<void(float)> set);
    void SetFloatAccess(detail::TweenNode& n, std::function<float()> get, const detail::FloatSink& set);
    uint32_t AddAccessor(std::function<Vector2()> get, std::function<void(Vector2)> set);
    uint32_t AddAccessor(std::function<Vector3()> get, std::function<void(Vector3)> set);
    uint32_t AddAccessor(std::function<Color()> get, std::function<void(Color)> set);
    // Reads the current value and writes the from value at once (from-tweens).
    void MakeFrom(uint64_t handle, bool relative);
    void SetLoops(uint64_t handle, int loops, LoopType type);
    void SetDelay(uint64_t handle, float delay);
    void SetTarget(uint64_t handle, const Object* target);
    void Pause(uint64_t handle);
    void Play(uint64_t handle);
    void Restart(uint64_t handle, bool includeDelay);
    void Complete(uint64_t handle, bool withCallback);
    void Kill(uint64_t handle);
    // Sequence building. False (and an error line) when the child cannot be placed.
    bool Insert(uint64_t sequence, uint64_t child, float at);
    bool Join(uint64_t sequence, uint64_t child);
    void AppendInterval(uint64_t sequence, float interval);
    void InsertCallback(uint64_t sequence, float at, std::function<void()> callback);
    float SequenceEnd(uint64_t sequence) const;
    // A nested tween plays while its sequence plays and the playhead is inside it.
    bool IsPlaying(uint64_t handle) const;

private:
    enum class Mode { Update, Goto };  // Goto moves silently: no callbacks

    TweenManager();

    uint32_t IndexOf(uint64_t handle) const { return static_cast<uint32_t>(handle & 0xFFFFFFu); }

    bool StepSteadyFloat(detail::TweenNode& n, float deltaTime);
    bool StepSteadyMove(detail::TweenNode& n, float deltaTime);
    void Advance(uint32_t index, float deltaTime);
    void Finish(uint32_t index, bool withCallback, uint32_t version);
    bool FireOwn(uint32_t index, std::function<void()> detail::TweenExtra::*member, uint32_t root);
    void Startup(detail::TweenNode& n, uint32_t index);
    void EvaluateTrack(detail::TweenNode& n, float position, bool reached);
    void ApplyTrack(detail::TweenNode& n, detail::TweenExtra& x, float t, int loop);
    bool MoveSequence(uint32_t index, float from, float to, Mode mode, uint32_t root);
    bool RewindSequence(uint32_t index, float from, float to, uint32_t root);
    bool MoveLocal(uint32_t index, float a, float b, bool backward, Mode mode, uint32_t root, bool includeStart);
    bool GotoChild(uint32_t child, float t, bool reached, Mode mode, uint32_t root);
    bool Fire(std::function<void()>& fn, uint32_t root);
    bool CanBuild(const detail::TweenNode& sequence) const;
    void ReleaseAccessor(detail::TweenNode& n);
    void Rewind(uint32_t index);
    void ResetNested(uint32_t index);
    void CompleteNode(uint32_t index, bool withCallback);
    void KillNode(uint32_t index);
    void Release(uint32_t index);
    void FlushReleases();
    bool DependenciesAlive(const detail::TweenNode& n) const;
    bool TargetAlive(const detail::TweenNode& n) const;
    void ReadCurrent(detail::TweenNode& n, Vector4& out);
    void WriteValue(detail::TweenNode& n, const Vector4& v);

    detail::OrderedPool<detail::TweenNode> _nodes;   // first cache lines, read every frame; by slot, walked in creation order
    detail::StablePool<detail::TweenExtra> _extras;  // the rest; its slots are the tweens' slots
    std::vector<uint64_t> _serials;  // per slot: the serial of the tween there, which its handle carries
    detail::StablePool<std::function<void(float)>> _floatSetters;  // apart from the getters: the hot path reads only these
    detail::StablePool<std::function<float()>> _floatGetters;      // same index as the setter
    detail::StablePool<detail::ValueAccessor<Vector2>> _vector2s;
    detail::StablePool<detail::ValueAccessor<Vector3>> _vector3s;
    detail::StablePool<detail::ValueAccessor<Color>> _colors;
    detail::StablePool<std::function<void()>> _callbacks;
    std::vector<uint32_t> _pending;  // killed, recycled at the end of the tween stage
    uint32_t _sweep = 0;
    int _depth = 0;
};

}  // namespace mt
