// Making tweens in the pools, finding them by handle, and recycling them at the end of a frame.
#include "platform/tween/TweenManager.h"

#include <memory>

#include "platform/core/Log.h"
#include "platform/core/Object.h"

#include "platform/tween/TweenManagerShared.h"

namespace mt {

namespace {

// Serials are never reused, not even by a later engine, so an old handle can never match.
uint64_t g_serial = 0;

}  // namespace

uint64_t TweenManager::Mark() { return g_serial; }

// ---------------------------------------------------------------------------------------------
// Pools

void TweenManager::Reserve(uint32_t tweens) {
    _extras.Reserve(_extras.liveCount() + tweens);
    if (_serials.size() < _extras.liveCount() + tweens) _serials.resize(_extras.liveCount() + tweens, 0);
    // New slots are the lowest free ones, so they stay below live + tweens.
    _nodes.Reserve(_nodes.size() + tweens, _extras.liveCount() + tweens);
    _floatSetters.Reserve(_floatSetters.liveCount() + tweens);
    _floatGetters.Reserve(_floatGetters.liveCount() + tweens);
    if (_pending.capacity() < _pending.size() + tweens) _pending.reserve(_pending.size() + tweens);
}

// ---------------------------------------------------------------------------------------------
// Creation and lookup

uint64_t TweenManager::Create(TrackKind kind, float duration, const Object* target) {
    if (_extras.liveCount() >= kMaxTweens - 1) {
        Log::Error("Tween: too many live tweens; this one is not created");
        return 0;
    }
    const uint32_t i = _extras.Acquire();
    if (i >= _serials.size()) _serials.resize(i + 1024, 0);
    TweenNode& n = _nodes.Append(i);  // last in the walk: tweens update in creation order
    n.extra = &_extras[i];
    const uint64_t serial = _serials[i] = ++g_serial;
    n.kind = kind;
    n.duration = SafeTime(duration);
    Retime(n, 1);
    n.flags = kPlaying | kDelayDone | (n.flags & kOneLoop);  // Retime's part kept
    // A sequence's timeline and a jump's arc are already shaped; they run on a linear clock.
    n.ease = (kind == TrackKind::Sequence || kind == TrackKind::Jump || kind == TrackKind::LocalJump) ? Ease::Linear
                                                                                                      : kDefaultEase;
    if (IsTransformKind(kind)) n.asTransform = TransformPart{};
    if (target) {
        n.targetSlot = target->Slot();
        if (IsTransformKind(kind)) n.asTransform.targetGeneration = target->Generation();
        else n.cold()->targetGeneration = target->Generation();
    }
    if (kind == TrackKind::Sequence && !n.cold()->sequence) n.cold()->sequence = std::make_unique<SequenceData>();
    return (serial << kSlotBits) | i;
}

uint64_t TweenManager::CreateFloat(float from, float to, float duration, const FloatSink& sink) {
    const uint64_t h = Create(TrackKind::Float, duration, nullptr);
    if (h == 0) return 0;
    // Written into the node only: no target, one loop, values given (what Classify would find).
    TweenNode& n = _nodes[IndexOf(h)];
    n.asFloat.sink = sink;
    n.asFloat.start = from;
    n.asFloat.change = to - from;
    n.flags |= kValuesFixed | (sink ? kPlainFloat : 0);
    return h;
}

TweenNode* TweenManager::Find(uint64_t handle) {
    if (handle == 0) return nullptr;
    const uint32_t i = IndexOf(handle);
    if (!_nodes.Contains(i)) return nullptr;
    TweenNode& n = _nodes[i];
    return _serials[i] == (handle >> kSlotBits) && !(n.flags & kKilled) ? &n : nullptr;
}

const TweenNode* TweenManager::Find(uint64_t handle) const { return const_cast<TweenManager*>(this)->Find(handle); }

void TweenManager::SetFloatAccess(TweenNode& n, std::function<float()> get, std::function<void(float)> set) {
    n.cold()->accessor = _floatSetters.Acquire();
    _floatGetters.Acquire();  // the two pools move in step
    _floatSetters[n.cold()->accessor] = std::move(set);
    _floatGetters[n.cold()->accessor] = std::move(get);
    n.asFloat.sink = FloatSink::Forward(&_floatSetters[n.cold()->accessor]);
    Classify(n);
}

void TweenManager::SetFloatAccess(TweenNode& n, std::function<float()> get, const FloatSink& sink) {
    if (get) {
        n.cold()->accessor = _floatSetters.Acquire();
        _floatGetters.Acquire();
        _floatGetters[n.cold()->accessor] = std::move(get);
    }
    n.asFloat.sink = sink;
    Classify(n);
}
uint32_t TweenManager::AddAccessor(std::function<Vector2()> get, std::function<void(Vector2)> set) {
    const uint32_t i = _vector2s.Acquire();
    _vector2s[i] = {std::move(get), std::move(set)};
    return i;
}
uint32_t TweenManager::AddAccessor(std::function<Vector3()> get, std::function<void(Vector3)> set) {
    const uint32_t i = _vector3s.Acquire();
    _vector3s[i] = {std::move(get), std::move(set)};
    return i;
}
uint32_t TweenManager::AddAccessor(std::function<Color()> get, std::function<void(Color)> set) {
    const uint32_t i = _colors.Acquire();
    _colors[i] = {std::move(get), std::move(set)};
    return i;
}

void TweenManager::KillNode(uint32_t i) {
    TweenNode& n = _nodes[i];
    if (n.state() != NodeState::Alive) return;
    // Code running on after a callback checks the state as well as the version, so a kill needs
    // no bump of the version and leaves the rarely read part alone.
    n.flags = static_cast<uint16_t>((n.flags | kKilled) & ~kPlaying);
    _pending.push_back(i);
}

void TweenManager::FlushReleases() {
    // Index loop: releasing never adds to the list.
    for (size_t k = 0; k < _pending.size(); ++k) Release(_pending[k]);
    _pending.clear();
}

void TweenManager::ReleaseAccessor(TweenNode& n) {
    TweenExtra& x = *n.cold();
    if (x.accessor == kNoNode) return;
    switch (n.kind) {
        case TrackKind::Float:
            _floatSetters[x.accessor] = nullptr;  // acquired with every getter, used or not
            _floatGetters[x.accessor] = nullptr;
            _floatSetters.Release(x.accessor);
            _floatGetters.Release(x.accessor);
            break;
        case TrackKind::Vector2:
            _vector2s[x.accessor] = {};
            _vector2s.Release(x.accessor);
            break;
        case TrackKind::Vector3:
            _vector3s[x.accessor] = {};
            _vector3s.Release(x.accessor);
            break;
        case TrackKind::Color:
        case TrackKind::Alpha:
            _colors[x.accessor] = {};
            _colors.Release(x.accessor);
            break;
        default: break;
    }
    x.accessor = kNoNode;
}

void TweenManager::Release(uint32_t i) {
    if (!_nodes.Contains(i)) return;
    TweenNode& n = _nodes[i];
    if (n.state() == NodeState::Free) return;
    // A tween that never reached its rarely read part (a float tween killed before its end)
    // left it as it found it: reset.
    if (n.flags & kExtraUsed) {
        TweenExtra& x = *n.cold();
        std::unique_ptr<SequenceData> data = std::move(x.sequence);
        if (data) {
            for (const SequenceChild& c : data->children) {
                if (c.node != kNoNode) {
                    Release(c.node);
                } else {
                    _callbacks[c.callback] = nullptr;
                    _callbacks.Release(c.callback);
                }
            }
            data->children.clear();
            data->targets.clear();
            data->lastInsert = 0.0f;
        }
        ReleaseAccessor(n);
        x = TweenExtra{};
        x.sequence = std::move(data);
    }
    n = TweenNode{};
    _nodes.Remove(i);
    _extras.Release(i);
}

}  // namespace mt
