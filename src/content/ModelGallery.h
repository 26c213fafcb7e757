#pragma once
// Drives the one-model gallery: the left quarter of the screen goes to the previous model, the
// right quarter to the next; a tap in the middle plays, in turn, the touch reaction, the first
// start and the last start; a tap along the bottom plays the rewind (it acts while the touch
// plays). Start scenes play facing the camera, on a fresh copy when the model has turned or
// hidden itself, so its end poses are where the prefab puts them; the turntable then stands
// still until the next model.
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace mt {
class TextMesh;
}
class ModelHolderManager;

class ModelGallery : public mt::Component {
public:
    // Scene settings.
    mt::Ref<mt::GameObject> _turntable;       // turns about Y; the holder sits on it
    mt::Ref<ModelHolderManager> _holder;
    mt::Ref<mt::TextMesh> _title;             // the class name
    mt::Ref<mt::TextMesh> _status;            // what plays
    std::vector<std::string> _names;          // the prefabs, in order
    float _degreesPerSecond = 20;

    void Start() override;
    void Update() override;

    // Steps: -1 previous, +1 next (wrapping round).
    void Show(int step);
    // 0 touch, 1 first start, 2 last start, 3 rewind.
    void Play(int what);
    void PlayNow(int what);
    int index() const { return _index; }

private:
    void Build(bool facingCamera);
    bool Playing() const;

    int _index = 0;
    int _nextInTurn = 0;
    int _pending = -1;  // played on the frame after a rebuild, once the model has built its sequences
    float _angle = 0;
    bool _turning = true;
    mt::Ref<mt::GameObject> _model;
};
