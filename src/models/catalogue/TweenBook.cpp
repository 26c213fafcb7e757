/*
 * Builds a scene in which a cover opens, takes in a paper, closes and is swapped for a finished
 * book. Start first hangs that book beside the cover, so that hiding the cover leaves the book
 * showing. The sequence then runs in two halves: up to the swap it moves the cover, lid and paper,
 * after it the labels and the book. The second half has to play on while the model's own object is
 * inactive.
 */
#include "models/catalogue/TweenBook.h"

#include "platform/core/GameObject.h"
#include "platform/render/MeshRenderer.h"
#include "platform/tween/Tween.h"

std::vector<ModelField> TweenBook::Fields() {
    return ModelField::ForModel({
        ModelField::Node("_paperAtBook", &TweenBook::_paperAtBook),
        ModelField::Node("_book", &TweenBook::_book),
        ModelField::Node("_bookFrontCover", &TweenBook::_bookFrontCover),
        ModelField::NodeList("_images", &TweenBook::_images, 0, false),
        ModelField::Pose("_finalBookCoverTransformOfFirstStartAnimation", &TweenBook::_finalBookCoverTransformOfFirstStartAnimation),
        ModelField::Pose("_finalBookFrontCoverTransformOfFirstStartAnimation",
                         &TweenBook::_finalBookFrontCoverTransformOfFirstStartAnimation),
        ModelField::Pose("_finalPaperTransformOfFirstStartAnimation", &TweenBook::_finalPaperTransformOfFirstStartAnimation),
        ModelField::Pose("_transformBookCoverAtZeroRotation", &TweenBook::_transformBookCoverAtZeroRotation),
        ModelField::Pose("_finalBookTransformOfFirstStartAnimation", &TweenBook::_finalBookTransformOfFirstStartAnimation),
    });
}

void TweenBook::Start() {
    // The finished book outlives the cover (the model's own object, hidden at the swap): it
    // stands beside the cover under the holder, where it was placed.
    if (mt::GameObject* book = _book.Get())
        if (mt::Transform* holder = transform().parent()) book->transform().SetParent(holder, true);
    // Runs after the move, so the base class starts with the book already under the holder.
    ModelAnimationBase::Start();
}

// With labels the scene lasts 13/12 D1: the second fades start with the 0.01 s interval and
// outlast it whenever D1 / 12 is longer. Without labels it lasts 11/12 D1 + 0.01 s.
void TweenBook::InitializeSequenceStartFirst() {
    mt::GameObject* paper = _paperAtBook.Get();
    mt::GameObject* book = _book.Get();
    mt::GameObject* lid = _bookFrontCover.Get();
    // If one of the three is missing, the scene stays empty.
    if (!paper || !book || !lid) return;
    const float d1 = _durationFirstStartBase;
    // Images that are gone or have no mesh renderer are left out; the rest are looked up once,
    // here.
    std::vector<mt::MeshRenderer*> labels;
    for (const mt::Ref<mt::GameObject>& image : _images)
        if (mt::GameObject* o = image.Get())
            if (auto* r = o->GetComponent<mt::MeshRenderer>()) labels.push_back(r);
    // With D1 = 1.2 s and labels: cover in place at 0.2, lid open at 0.3, paper in at 0.5, lid
    // shut and swap at 0.6, labels at half alpha at 0.7 and gone at 0.8, book turned at 0.9 and
    // landed at 1.3.
    mt::Sequence& s = _sequenceStartFirstAnimation;
    s.AppendCallback([paper] { paper->SetActive(true); })
        .Append(mt::Tween::Move(transform(), _finalBookCoverTransformOfFirstStartAnimation.position, d1 / 6))
        .Join(mt::Tween::Rotate(transform(), _finalBookCoverTransformOfFirstStartAnimation.rotation, d1 / 6))
        .Append(mt::Tween::Rotate(lid->transform(), _finalBookFrontCoverTransformOfFirstStartAnimation.rotation, d1 / 12))
        .Append(mt::Tween::Move(paper->transform(), _finalPaperTransformOfFirstStartAnimation.position, d1 / 6))
        .Append(mt::Tween::Rotate(lid->transform(), _transformBookCoverAtZeroRotation.rotation, d1 / 12))
        .AppendCallback([this, paper, book] {
            gameObject().SetActive(false);
            paper->SetActive(false);
            book->SetActive(true);
        });
    for (mt::MeshRenderer* r : labels) s.Join(mt::Tween::Fade(*r, 0.5f, d1 / 12));
    // Gives the second fades a new step to join; without it they would start together with the
    // first ones.
    s.AppendInterval(0.01f);
    for (mt::MeshRenderer* r : labels) s.Join(mt::Tween::Fade(*r, 0, d1 / 12));
    // From here the tweens drive the book, as the cover is hidden; only the final move bounces.
    s.Append(mt::Tween::Rotate(book->transform(), _finalBookTransformOfFirstStartAnimation.rotation, d1 / 12))
        .Append(mt::Tween::Move(book->transform(), _finalBookTransformOfFirstStartAnimation.position, d1 / 3).SetEase(mt::Ease::OutBounce));
}
