/*
 * Plays the closing of a book as one long sequence over two objects: the cover, which is this
 * model, and a separate finished book. Start first moves the finished book out from under the
 * cover, then reads the marker poses, and then builds the sequences from them. Halfway through the
 * base duration the cover and sheet are hidden and the finished book is shown, and the remaining
 * tweens act on that book. Step lengths are fractions of _durationFirstStartBase, apart from one
 * fixed interval.
 */
#include "models/catalogue/TweenBook.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tween.h"

const std::vector<ModelField>& TweenBook::Fields() {
    static const std::vector<ModelField> fields = ModelField::ForModel({
        ModelField::Node("_paperAtBook", &TweenBook::_paperAtBook),
        ModelField::Node("_book", &TweenBook::_book),
        ModelField::Node("_bookFrontCover", &TweenBook::_bookFrontCover),
        ModelField::NodeList("_images", &TweenBook::_images, 0, false),
        ModelField::Node("_finalBookCoverTransformOfFirstStartAnimation", &TweenBook::_finalBookCoverTransformOfFirstStartAnimation),
        ModelField::Node("_finalBookFrontCoverTransformOfFirstStartAnimation",
                         &TweenBook::_finalBookFrontCoverTransformOfFirstStartAnimation),
        ModelField::Node("_finalPaperTransformOfFirstStartAnimation", &TweenBook::_finalPaperTransformOfFirstStartAnimation),
        ModelField::Node("_transformBookCoverAtZeroRotation", &TweenBook::_transformBookCoverAtZeroRotation),
        ModelField::Node("_finalBookTransformOfFirstStartAnimation", &TweenBook::_finalBookTransformOfFirstStartAnimation),
        ModelField::Vector3("_punch", &TweenBook::_punch),
        ModelField::Int("_vibtro", &TweenBook::_vibtro),
    });
    return fields;
}

void TweenBook::Start() {
    // The finished book outlives the cover (the model's own object, hidden at the swap): it
    // stands beside the cover under the holder, where it was placed.
    if (mt::GameObject* book = _book.Get())
        if (mt::Transform* holder = transform().parent()) book->transform().SetParent(holder, true);
    // This must come before the four builders: they hand the stored poses to their tweens, so a
    // pose read later would not reach them.
    InitializeAllGlobalVariables();
    InitializeSequenceMouseDown();
    InitializeSequenceMouseDownRewind();
    InitializeSequenceStartFirst();
    InitializeSequenceStartLast();
}

void TweenBook::InitializeSequenceMouseDown() { AppendUsualTouch(_punch, _vibtro); }

void TweenBook::InitializeSequenceMouseDownRewind() { AppendUsualRewind(_orginalRotation); }

void TweenBook::InitializeAllGlobalVariables() {
    _orginalRotation = transform().eulerAngles();
    if (mt::GameObject* o = _finalBookCoverTransformOfFirstStartAnimation.Get()) {
        _finalStartFirstPosition = o->transform().position();
        _finalStartFirstRotation = o->transform().eulerAngles();
    }
    // The sheet only travels; the marker's rotation is not used.
    if (mt::GameObject* o = _finalPaperTransformOfFirstStartAnimation.Get()) _finalStartFirstPositionPaper = o->transform().position();
    if (mt::GameObject* o = _finalBookTransformOfFirstStartAnimation.Get()) {
        _finalStartFirstPositionBook = o->transform().position();
        _finalStartFirstRotationBook = o->transform().eulerAngles();
    }
    if (mt::GameObject* o = _finalBookFrontCoverTransformOfFirstStartAnimation.Get())
        _finalStartFirstRotationCover = o->transform().eulerAngles();
    // The lid's closing turn goes back to this rotation, which comes from a marker and not from
    // the lid itself.
    if (mt::GameObject* o = _transformBookCoverAtZeroRotation.Get()) _orginalZeroCoverRotation = o->transform().eulerAngles();
}

// With labels the scene lasts 13/12 D1: the second fades start with the 0.01 s interval and
// outlast it whenever D1 / 12 is longer. Without labels it lasts 11/12 D1 + 0.01 s.
void TweenBook::InitializeSequenceStartFirst() {
    mt::GameObject* paper = _paperAtBook.Get();
    mt::GameObject* book = _book.Get();
    mt::GameObject* lid = _bookFrontCover.Get();
    // These three objects are required; if one is missing, the first start has no steps. Labels
    // are optional.
    if (!paper || !book || !lid) return;
    const float d1 = _durationFirstStartBase;
    // Empty entries and nodes without a mesh renderer are left out, so the fade loops need no null
    // test. The pointers are taken at build time, so the renderers must live as long as the
    // sequence.
    std::vector<mt::MeshRenderer*> labels;
    for (const mt::Ref<mt::GameObject>& image : _images)
        if (mt::GameObject* o = image.Get())
            if (auto* r = o->GetComponent<mt::MeshRenderer>()) labels.push_back(r);
    // The steps before the swap take 1/6 + 1/12 + 1/6 + 1/12 of D1, which is half of it. With D1 =
    // 1.2 s the swap comes at 0.6 s and the scene ends at 1.3 s with labels, or 1.11 s without.
    mt::Sequence& s = _sequenceStartFirstAnimation;
    s.AppendCallback([paper] { paper->SetActive(true); })
        .Append(mt::Tween::Move(transform(), _finalStartFirstPosition, d1 / 6))
        .Join(mt::Tween::Rotate(transform(), _finalStartFirstRotation, d1 / 6))
        .Append(mt::Tween::Rotate(lid->transform(), _finalStartFirstRotationCover, d1 / 12))
        .Append(mt::Tween::Move(paper->transform(), _finalStartFirstPositionPaper, d1 / 6))
        .Append(mt::Tween::Rotate(lid->transform(), _orginalZeroCoverRotation, d1 / 12))
        .AppendCallback([this, paper, book] {
            // This hides the model's own object with everything still under it. The finished book
            // stays visible because Start gave it the holder as parent.
            gameObject().SetActive(false);
            paper->SetActive(false);
            book->SetActive(true);
        });
    // Joined right after the swap callback, so the labels start fading to half at the moment of
    // the swap, side by side.
    for (mt::MeshRenderer* r : labels) s.Join(mt::Tween::Fade(*r, 0.5f, d1 / 12));
    // The interval also moves the point where later joins begin. Without it the second fades would
    // start together with the first ones and both would drive the same materials.
    s.AppendInterval(0.01f);
    for (mt::MeshRenderer* r : labels) s.Join(mt::Tween::Fade(*r, 0, d1 / 12));
    // The finished book first turns, then drops; the bounce applies to the drop alone.
    s.Append(mt::Tween::Rotate(book->transform(), _finalStartFirstRotationBook, d1 / 12))
        .Append(mt::Tween::Move(book->transform(), _finalStartFirstPositionBook, d1 / 3).SetEase(mt::Ease::OutBounce));
}

// This model has no second start, so that sequence gets no steps.
void TweenBook::InitializeSequenceStartLast() {}
