/*
 * Gives a cell its look and its number, and changes both as the game goes on. Start copies the
 * style and material lists from the shared manager, registers the cell with the game, applies the
 * materials for its id and starts a routine that writes the first number. After that the code
 * reacts to calls: tweens for the die, the pocket and the holder, and SetPlaceHolderId to raise
 * the id and show a new number. The id drives the material, the text and the neighbour test, while
 * the ball or die style decides which renderer is read and recoloured. Missing scene references
 * are tolerated: the step that needs one is skipped or a neutral value is returned.
 */
#include "board/PlaceHolderProperties.h"

#include <cstdint>
#include <cstdio>
#include <utility>

#include "board/GameManager.h"
#include "board/GridManager.h"
#include "board/NumberFit.h"
#include "board/PlaceHolderGridManager.h"
#include "board/PlaceHolderManager.h"
#include "models/ModelHolderManager.h"
#include "platform/render/MeshRenderer.h"
#include "platform/render/SkinnedMeshRenderer.h"
#include "platform/render/SpriteRenderer.h"
#include "platform/render/TextMesh.h"
#include "platform/tween/Tween.h"

namespace {
// Lives as long as the program, so Text() can return a reference even when there is no text mesh.
const std::string kNoText;

mt::MeshRenderer* RendererOf(const mt::Ref<mt::GameObject>& object) {
    mt::GameObject* o = object.Get();
    return o ? o->GetComponent<mt::MeshRenderer>() : nullptr;
}

// Ids count from 1 and list entries from 0, so id 3 takes entry 2. Id 0 becomes a huge index after
// the cast and fails the same bounds test as an id past the end; in both cases the renderer keeps
// its present material.
void SetMaterialEntry(mt::MeshRenderer* renderer, const MaterialList& list, int id) {
    const size_t index = static_cast<size_t>(id - 1);
    if (renderer && index < list.size() && list[index]) renderer->SetMaterial(*list[index]);
}
}  // namespace

// A cell that is off by now gets no registration, materials, number or subscription. The styles
// must be read before the materials and the text, since both are chosen by them.
void PlaceHolderProperties::Start() {
    if (isOff) return;
    if (PlaceHolderManager* manager = PlaceHolderManager::Instance()) {
        _ballType = manager->GetBallType();
        _textType = manager->GetTextType();
    }
    GameManager* game = GameManager::Instance();
    if (game) game->StartPlaceHolder(this);
    // Kept for CheckIfAnyNeighbourHasSameId, which answers false while this is null.
    _placeHolderGridManager = gameObject().GetComponent<PlaceHolderGridManager>();
    if (PlaceHolderManager* manager = PlaceHolderManager::Instance()) {
        _ballMaterials = manager->GetBallMaterial();
        _diceMaterials = manager->GetDiceMaterial();
    }
    SetMaterialToBallAndDice();
    StartCoroutine(WaitAndSetText());
    // Stays subscribed for the life of the scene, also once the cell is off.
    if (game) game->LinesDestroyed.Add(this, &PlaceHolderProperties::LightUpAfterSomeTime);
}

mt::Transform* PlaceHolderProperties::Holder() const {
    mt::GameObject* holder = _holder.Get();
    return holder ? &holder->transform() : nullptr;
}

std::vector<mt::GameObject*> PlaceHolderProperties::TransformsOfObjectInCurrentPlaceHolder() const {
    ModelHolderManager* holder = _modelHolderManager.Get();
    return holder ? holder->TransformsOfObjectInCurrentPlaceHolder() : std::vector<mt::GameObject*>{};
}

void PlaceHolderProperties::PlayAnimationForMouseDown(bool isEnter) {
    if (ModelHolderManager* holder = _modelHolderManager.Get()) holder->PlayAnimationForMouseDownAndEnter(isEnter);
}

// An earlier pulse is not stopped: a relight after a lift reaches cells a press had stilled.
void PlaceHolderProperties::LightUpRing() {
    // Only start cells with a die pulse. The target is 12% above the 0.01 that FadeDownRing
    // settles on, so the two values belong together.
    mt::GameObject* dice = _dice.Get();
    if (!_isStart || !dice) return;
    mt::Tween::Scale(dice->transform(), 0.0112f, 0.5f).SetLoops(5000, mt::LoopType::Yoyo);
}

void PlaceHolderProperties::FadeDownRing() {
    mt::GameObject* dice = _dice.Get();
    if (!dice) return;
    // The endless-looking pulse has to go first, or it would keep writing the same scale as the
    // shrink below.
    mt::Tween::KillAll(dice->transform());
    mt::Tween::Scale(dice->transform(), 0.01f, 0.25f);
}

namespace {
void TweenPocket(const mt::Ref<mt::SkinnedMeshRenderer>& pocket, float weight) {
    mt::SkinnedMeshRenderer* border = pocket.Get();
    if (!border) return;
    mt::Tween::BlendShapeWeight(*border, 0, weight, 0.5f);
}
}  // namespace

void PlaceHolderProperties::DarkenPocket() { TweenPocket(_borderSkinRenderer, 100); }

void PlaceHolderProperties::LightPocket() { TweenPocket(_borderSkinRenderer, 0); }

// Reads the live weight, so halfway through a darkening or lightening tween the result lies
// between 0 and 100.
float PlaceHolderProperties::PocketDarkness() const {
    const mt::SkinnedMeshRenderer* border = _borderSkinRenderer.Get();
    return border ? border->GetBlendShapeWeight(0) : 0.0f;
}

// Hides the holder with what it carries, not the cell's own object, and leaves the id and text as
// they are.
void PlaceHolderProperties::TurnOff() {
    if (mt::GameObject* holder = _holder.Get()) holder->SetActive(false);
    isOff = true;
}

// Moves the cell on to the next id. In the small style the new id is shown; in the large style it
// is the joined count times the value of the old id. With id 2, three cells joined and a value of
// 4 for id 2, small shows 3 and large shows 12; the id ends at 3 either way.
void PlaceHolderProperties::SetPlaceHolderId(int numberOfPlaceHoldersJoined) {
    if (_textType == TextType::Small) {
        ++_placeHolderId;
        SetUiText(_placeHolderId);
        return;
    }
    const GridManager* grid = GridManager::Instance();
    // Looked up before the id is raised, because the product counts the cells that were joined
    // under the old id.
    const int value = grid ? grid->GetMultiplyIdFromPlaceHoldersGroupInformations(_placeHolderId) : 1;
    // Widened: a long path on a high id must not overflow into a negative number.
    const long long shown = static_cast<long long>(numberOfPlaceHoldersJoined) * value;
    SetUiText(shown > 2147483647LL ? 2147483647 : static_cast<int>(shown));
    ++_placeHolderId;
}

void PlaceHolderProperties::TurnOnQuestion() {
    if (mt::GameObject* question = _questionSprite.Get()) question->SetActive(true);
}

bool PlaceHolderProperties::IsQuestionShown() const {
    const mt::GameObject* question = _questionSprite.Get();
    return question && question->activeSelf();
}

mt::MeshRenderer* PlaceHolderProperties::StyleRenderer() const {
    return RendererOf(_ballType == BallType::Dice ? _dice : _ball);
}

mt::Color PlaceHolderProperties::GetMaterialColor() const {
    const mt::MeshRenderer* renderer = StyleRenderer();
    return renderer ? renderer->sharedMaterial().color : mt::Color{0, 0, 0, 0};
}

void PlaceHolderProperties::ChangeColour(const mt::Color& color, float duration) {
    if (mt::MeshRenderer* renderer = StyleRenderer()) {
        mt::Tween::ColorTo(*renderer, color, duration);
    }
    if (mt::SpriteRenderer* r = round.Get()) {
        // The assignment brings the colour's own alpha with it; the zero-length fade then makes
        // the sprite transparent again, leaving only the tint changed.
        r->color = color;
        mt::Tween::Fade(*r, 0, 0);
    }
}

// Scales the holder, not the die, so a shake and the die's pulse act on different transforms.
void PlaceHolderProperties::ShakeBall(float durationShake, float strength, int shakeVibtro) {
    if (mt::Transform* holder = Holder()) mt::Tween::ShakeScale(*holder, durationShake, strength, shakeVibtro, 90, true);
}

bool PlaceHolderProperties::CheckIfAnyNeighbourHasSameId() const {
    if (!_placeHolderGridManager) return false;
    for (const PlaceHolderProperties* n : _placeHolderGridManager->NeighboursView())
        if (n->PlaceHolderId() == _placeHolderId) return true;
    return false;
}

// Cuts digits off and never rounds up: 1950 gives "1.9K" and 999999 gives "999K". Anything below
// 1000, negative numbers included, is printed in full.
std::string PlaceHolderProperties::FormatNumber(int number) {
    char buffer[24];
    if (number < 1000) {
        std::snprintf(buffer, sizeof buffer, "%d", number);
        return buffer;
    }
    // Thousands, millions, billions: below ten of a unit with one decimal digit (none when
    // whole: 1000 -> "1K", 1100 -> "1.1K"), from ten on whole ("12K", "131M"), so a number
    // never needs more than four digits.
    static const std::pair<int, char> kUnits[] = {{1'000'000'000, 'B'}, {1'000'000, 'M'}, {1'000, 'K'}};
    // Units run from largest to smallest, so the first that fits is the right one. The thousand
    // always fits here, which guarantees that the buffer is filled.
    for (const auto& [unit, letter] : kUnits) {
        if (number < unit) continue;
        const int whole = number / unit;
        // The remainder times ten can reach almost ten billion for the largest unit, hence the
        // 64-bit arithmetic. For 2147483647 the whole part is 2 and this gives 1, so "2.1B".
        const int tenth = static_cast<int>(static_cast<int64_t>(number) % unit * 10 / unit);
        if (whole >= 10 || tenth == 0)
            std::snprintf(buffer, sizeof buffer, "%d%c", whole, letter);
        else
            std::snprintf(buffer, sizeof buffer, "%d.%d%c", whole, tenth, letter);
        break;
    }
    return buffer;
}

void PlaceHolderProperties::SetUiText(int number) {
    NumberFit::ShowOnBoth(UI_textOrder.Get(), UI_LargeTextOrder.Get(), FormatNumber(number), _smallTextSize,
                          _largeTextSize);
}

// Reads the small text mesh only; SetUiText hands both meshes the same string.
const std::string& PlaceHolderProperties::Text() const {
    const mt::TextMesh* small = UI_textOrder.Get();
    return small ? small->text : kNoText;
}

void PlaceHolderProperties::RemoveUiText() {
    if (mt::GameObject* image = _image.Get()) {
        image->SetActive(false);
        // Tweens are stopped before the scale is set, as one still running could overwrite it. The
        // text itself stays, so Text() still returns the last number.
        mt::Tween::KillAll(image->transform());
        image->transform().SetLocalScale({0.3f, 0.3f, 0.3f});
    }
}

void PlaceHolderProperties::LightUpAfterSomeTime() {
    if (gameObject().activeInHierarchy()) StartCoroutine(WaitAndLightUp());
}

mt::Routine PlaceHolderProperties::WaitAndLightUp() {
    co_await mt::WaitForSeconds(0.01f);
    // The start flag and the die are tested here, after the wait, so a change during the delay
    // counts.
    LightUpRing();
}

mt::Routine PlaceHolderProperties::WaitAndSetText() {
    if (_textType == TextType::Large) {
        co_await mt::WaitForSeconds(0.0011f);
        const GridManager* grid = GridManager::Instance();
        // Uses the id as it stands after the wait, and falls back to 1 without a grid.
        SetUiText(grid ? grid->GetMultiplyIdFromPlaceHoldersGroupInformations(_placeHolderId) : 1);
    } else {
        SetUiText(_placeHolderId);
    }
}

void PlaceHolderProperties::SetMaterialToBallAndDice() {
    if (_ballType == BallType::Ball) SetMaterialEntry(RendererOf(_ball), _ballMaterials, _placeHolderId);
    mt::MeshRenderer* dice = RendererOf(_dice);
    // Done in the ball style too, because the round sprite below takes its tint from the die's
    // material. That colour is read only after the new material is set, and its alpha is forced to
    // 0 to keep the sprite unseen.
    SetMaterialEntry(dice, _diceMaterials, _placeHolderId);
    if (mt::GameObject* d = _dice.Get()) d->transform().SetRotation(mt::Quaternion(1, 0, 0, 0));
    if (mt::SpriteRenderer* r = round.Get()) {
        const mt::Color c = dice ? dice->sharedMaterial().color : mt::Color{};
        r->color = {c.r, c.g, c.b, 0};
    }
}

void PlaceHolderProperties::SetContinuosArrowLerp() {
    const std::pair<mt::SpriteRenderer*, mt::Vector3> moves[] = {
        {arrow.Get(), {0, 0.589f, 1.018f}}, {arrow1.Get(), {-0.83f, 0.589f, 0.89f}}, {arrow2.Get(), {0.83f, 0.589f, 0.89f}}};
    for (const auto& [sprite, to] : moves)
        if (sprite) mt::Tween::LocalMove(sprite->transform(), to, 0.5f).SetLoops(5000, mt::LoopType::Yoyo);
    if (mt::SpriteRenderer* r = round.Get())
        mt::Tween::BlendableLocalRotateBy(r->transform(), {0, 360, 0}, 1.0f).SetLoops(5000, mt::LoopType::Yoyo);
}

void PlaceHolderProperties::ArrowDoComplete() {
    for (const mt::Ref<mt::SpriteRenderer>* s : {&arrow, &arrow1, &arrow2, &round})
        if (mt::SpriteRenderer* sprite = s->Get()) mt::Tween::CompleteAll(sprite->transform());
    for (const mt::Ref<mt::SpriteRenderer>& s : _smallSquares)
        if (mt::SpriteRenderer* sprite = s.Get()) mt::Tween::CompleteAll(sprite->transform());
}

void PlaceHolderProperties::FadeArrow(float alpha, float duration) {
    auto fade = [alpha, duration](mt::SpriteRenderer* sprite) {
        if (!sprite) return;
        mt::Tween::Fade(*sprite, alpha, duration);
    };
    for (const mt::Ref<mt::SpriteRenderer>* s : {&arrow, &arrow1, &arrow2, &round}) fade(s->Get());
    for (const mt::Ref<mt::SpriteRenderer>& s : _smallSquares) fade(s.Get());
}

// Ids 2 and 8 share an orientation; id 1, id 7 and those above 8 take the default.
mt::Vector3 PlaceHolderProperties::GetRotationForPlaceHolderId() const {
    switch (_placeHolderId) {
        case 2: case 8: return {0, 180, 90};
        case 3: return {-180, 180, 90};
        case 4: return {-90, 180, 0};
        case 5: return {180, 180, 0};
        case 6: return {0, 180, 0};
        default: return {90, 0, 0};
    }
}
