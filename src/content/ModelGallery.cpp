/*
 * Shows one model at a time under a holder on a turntable and turns presses into model changes or
 * animations. Show moves the index and rebuilds; Play either starts an animation at once through
 * PlayNow or rebuilds first and leaves the request in _pending for the next Update. Both paths
 * share _angle, _turning and _nextInTurn, which decide whether the table moves and what a middle
 * tap plays.
 */
#include "content/ModelGallery.h"

#include "content/ModelPrefabs.h"
#include "models/ModelAnimationBase.h"
#include "models/ModelHolderManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/core/Log.h"
#include "platform/input/Input.h"
#include "platform/core/Screen.h"
#include "platform/render/TextMesh.h"

namespace {
const char* const kPlays[] = {"touch", "first start", "last start", "rewind"};
}

void ModelGallery::Start() { Build(true); }

void ModelGallery::Update() {
    // Handled before the press is read, so a start scene that this frame's press puts in _pending
    // waits for the next Update.
    if (_pending >= 0) {
        const int what = _pending;
        _pending = -1;
        PlayNow(what);
    }
    if (mt::Input::GetMouseButtonDown(0) && !mt::Input::pointerClaimed()) {
        const mt::Vector3 p = mt::Input::mousePosition();
        const float w = static_cast<float>(mt::Screen::width()), h = static_cast<float>(mt::Screen::height());
        // The sides are tested before the bottom strip: on a 1000 wide screen x = 100 steps back
        // even at y = 0.
        if (p.x < w * 0.25f) Show(-1);
        else if (p.x > w * 0.75f) Show(+1);
        else if (p.y < h * 0.2f) Play(3);
        else Play(_nextInTurn);
    }
    mt::GameObject* table = _turntable.Get();
    if (table && _turning && !Playing()) {
        _angle += _degreesPerSecond * mt::Engine::Get().deltaTime();
        if (_angle >= 360) _angle -= 360;
        table->transform().SetLocalEulerAngles({0, _angle, 0});
    }
}

void ModelGallery::Show(int step) {
    if (_names.empty()) return;
    const int n = static_cast<int>(_names.size());
    // The remainder of a negative number is negative in C++, hence the added n: from index 0 of 3,
    // step -1 gives -1, then 2.
    _index = ((_index + step) % n + n) % n;
    _nextInTurn = 0;
    _turning = true;
    Build(false);
}

void ModelGallery::Play(int what) {
    if (what == 1 || what == 2) {
        // Start scenes play facing the camera, where their end poses were captured: a copy
        // that has turned (or hidden itself) is built afresh first and plays a frame later,
        // once it has built its sequences.
        _turning = false;
        mt::GameObject* model = _model.Get();
        // The exact comparison with 0 works because Build(true) sets the angle to exactly 0.
        if (_angle != 0 || !model || !model->activeSelf()) {
            Build(true);
            _pending = what;
            // Build has just cleared the status, so the word is set again here instead of a frame
            // later.
            if (mt::TextMesh* status = _status.Get()) status->text = kPlays[what];
            _nextInTurn = what == 1 ? 2 : 0;
            return;
        }
    }
    PlayNow(what);
}

void ModelGallery::PlayNow(int what) {
    ModelHolderManager* holder = _holder.Get();
    if (!holder) return;
    if (mt::TextMesh* status = _status.Get()) status->text = kPlays[what];
    switch (what) {
        case 0: holder->PlayAnimationForMouseDownAndEnter(true); break;
        case 1: holder->PlayFirstAnimationForStart(0); break;
        case 2: holder->PlayLastAnimationForStart(0); break;
        default: holder->PlayRewindAnimationForMouseDownAndEnter(); break;
    }
    // Touch, first start and last start follow each other (0, 1, 2, 0); a rewind leaves the turn
    // where it was.
    if (what < 3) _nextInTurn = (what + 1) % 3;
}

void ModelGallery::Build(bool facingCamera) {
    ModelHolderManager* holder = _holder.Get();
    if (!holder) return;
    if (facingCamera) {
        _angle = 0;
        if (mt::GameObject* table = _turntable.Get()) table->transform().SetLocalEulerAngles({0, 0, 0});
    }
    // The loop ends only when the child count reaches 0, so each child must be gone at once, not
    // at the end of the frame.
    mt::Transform& t = holder->transform();
    while (t.childCount() > 0) mt::GameObject::DestroyImmediate(&t.GetChild(t.childCount() - 1)->gameObject());
    holder->_modelAnimationBase = nullptr;
    holder->_particle = nullptr;
    _model = nullptr;
    if (_names.empty()) return;
    const std::string& name = _names[static_cast<size_t>(_index)];
    std::string error;
    _model = ModelPrefabs::Build(*gameObject().scene(), holder->gameObject(), name, error);
    if (!_model) mt::Log::Error(error);
    // A model that fails to build still shows its name, and the index stays valid for the next
    // step.
    if (mt::TextMesh* title = _title.Get()) title->text = _model ? name : name + " (cannot be built)";
    if (mt::TextMesh* status = _status.Get()) status->text = "";
}

bool ModelGallery::Playing() const {
    const ModelHolderManager* holder = _holder.Get();
    const ModelAnimationBase* model = holder ? holder->_modelAnimationBase.Get() : nullptr;
    if (!model) return false;
    return _pending >= 0 || model->SequenceMouseDown().IsPlaying() || model->SequenceMouseDownRewind().IsPlaying() ||
           model->SequenceStartFirst().IsPlaying() || model->SequenceStartLast().IsPlaying();
}
