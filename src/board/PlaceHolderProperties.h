#pragma once
// One cell of the board: its id, its number on a ball or a die, its model holder and its looks
// (the pulse, the pocket's darkness, the question mark). The rules live elsewhere; they call in.
#include <string>
#include <vector>

#include "board/BallType.h"
#include "board/BorderOutside.h"
#include "board/BorderOutsideTwoSide.h"
#include "board/BorderType.h"
#include "board/MaterialList.h"
#include "board/TextType.h"
#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"

namespace mt {
class Collider;
class MeshRenderer;
class SkinnedMeshRenderer;
class SpriteRenderer;
class TextMesh;
}  // namespace mt
class ModelHolderManager;
class PlaceHolderGridManager;

class PlaceHolderProperties : public mt::Component {
public:
    // Scene settings and run-time state, in the order the cell declares them.
    bool isOff = false;
    int _placeHolderId = 1;
    bool _isStart = false;
    BorderOutside _borderOutside = BorderOutside::Square;
    BorderType _borderType = BorderType::Square;
    BorderOutsideTwoSide _borderOutsideTwoSide = BorderOutsideTwoSide::Square;
    BallType _ballType = BallType::Dice;
    TextType _textType = TextType::Small;
    mt::Ref<mt::GameObject> _image;
    mt::Ref<mt::Collider> _collider;
    mt::Ref<mt::GameObject> _questionSprite;
    mt::Ref<mt::GameObject> _defaultCanvas;
    mt::Ref<mt::GameObject> _textLargeCanvas;
    mt::Ref<mt::GameObject> _startCanvas;
    mt::Ref<mt::TextMesh> UI_textOrder;
    mt::Ref<mt::TextMesh> UI_LargeTextOrder;
    // The numbers' sizes as built, for three digits; wider numbers are shown smaller.
    float _smallTextSize = 0;
    float _largeTextSize = 0;
    mt::Ref<mt::GameObject> _holder;  // the object whose transform carries the ball and the die
    mt::Ref<mt::MeshRenderer> _ringBallRenderer;
    mt::Ref<mt::MeshRenderer> _ringDiceRenderer;
    mt::Ref<mt::GameObject> _ball;
    mt::Ref<mt::GameObject> _dice;
    mt::Ref<mt::GameObject> _ballPocket;
    mt::Ref<mt::GameObject> _dicePocket;
    mt::Ref<mt::GameObject> _diceDotsFor7and8;
    mt::Ref<ModelHolderManager> _modelHolderManager;
    mt::Color _darkRingColor{0.2f, 0.2f, 0.2f, 1};
    mt::Color _defaultRingColor{1, 1, 1, 1};
    MaterialList _ballMaterials;
    MaterialList _diceMaterials;
    mt::Ref<mt::SpriteRenderer> arrow;
    mt::Ref<mt::SpriteRenderer> arrow1;
    mt::Ref<mt::SpriteRenderer> arrow2;
    mt::Ref<mt::SpriteRenderer> round;
    std::vector<mt::Ref<mt::SpriteRenderer>> _smallSquares;
    mt::Ref<mt::TextMesh> startText;
    mt::Ref<mt::SkinnedMeshRenderer> _borderSkinRenderer;
    std::vector<mt::Ref<mt::MeshRenderer>> _pocketRenderers;
    mt::Ref<mt::GameObject> _roundOutsideBorder;
    mt::Ref<mt::GameObject> _twoRoundOutsideBorder;
    mt::Ref<mt::GameObject> _squareOutsideBorder;

    void Start() override;

    int PlaceHolderId() const { return _placeHolderId; }
    bool IsStartPlaceHolder() const { return _isStart; }
    bool IsOff() const { return isOff; }
    mt::Transform* Holder() const;
    std::vector<mt::GameObject*> TransformsOfObjectInCurrentPlaceHolder() const;

    void PlayAnimationForMouseDown(bool isEnter);
    void LightUpRing();
    void FadeDownRing();
    void DarkenPocket();
    void LightPocket();
    void TurnOff();
    void SetPlaceHolderId(int numberOfPlaceHoldersJoined);
    void TurnOnQuestion();
    mt::Color GetMaterialColor() const;
    void ChangeColour(const mt::Color& color, float duration);
    void ShakeBall(float durationShake, float strength, int shakeVibtro);
    bool CheckIfAnyNeighbourHasSameId() const;
    void SetUiText(int number);
    void RemoveUiText();

    // The number rule shared with the interface's cell copies.
    static std::string FormatNumber(int number);
    // The die's orientation for an id, Euler degrees.
    mt::Vector3 GetRotationForPlaceHolderId() const;

    // Looks, read by the scene's tests and the sim.
    const std::string& Text() const;
    float PocketDarkness() const;
    bool IsQuestionShown() const;

private:
    void LightUpAfterSomeTime();
    mt::Routine WaitAndLightUp();
    mt::Routine WaitAndSetText();
    void SetMaterialToBallAndDice();
    void SetContinuosArrowLerp();
    void ArrowDoComplete();
    void FadeArrow(float alpha, float duration);
    mt::MeshRenderer* StyleRenderer() const;

    PlaceHolderGridManager* _placeHolderGridManager = nullptr;
};
