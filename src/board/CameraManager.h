#pragma once
// Fits the level camera to the screen shape: a screen taller than the reference, relative to its
// width, gets a proportionally larger view, a shorter one a smaller view. When the level names
// what must stay in view, the view is then widened and moved as far as needed for that to fit
// between the interface's bars at the top and the bottom, so landscape screens and tablets play
// too. The fitting runs again whenever the screen changes size or turns.
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"
#include "platform/core/Ref.h"

namespace mt {
class Camera;
}

class CameraManager : public mt::Component {
public:
    static CameraManager* Instance();

    // Scene settings.
    bool shouldCallManageCameraRatio = true;
    mt::Vector2 HeightWidth{1920, 1080};  // reference height (x) and width (y)
    // World points that must be on screen and clear of the interface's bars (the board's corners);
    // none: the shape rule alone.
    std::vector<mt::Vector3> _keepInView;
    // Room the interface keeps at the top and the bottom, in reference pixels (HeightWidth). The
    // interface scales as its canvas does: to the screen's width on screens narrower than the
    // reference, to its height on wider ones.
    float _reservedTop = 0;
    float _reservedBottom = 0;
    // On a screen wider than tall, when set, the interface stands as a column this wide at the
    // left edge instead, in units of the reference turned on its side (HeightWidth.x wide); the
    // board keeps the rest, clear of the top and bottom edges by the margin.
    float _reservedLeftWhenWide = 0;
    float _marginWhenWide = 0;
    // Cameras that draw other layers of the same view (effects over the interface): given the
    // same view and place after every fit.
    std::vector<mt::Ref<mt::Camera>> _sameView;

    void Awake() override;
    void OnDestroy() override;

    mt::Camera* MainCam() const { return mainCam.Get(); }
    float ScreenRatio() const { return screenRatio; }
    // How many times the camera has been fitted (1 once created, +1 per resize or turn).
    int FitCount() const { return _fitCount; }
    // Refits when the screen's size changed since the last fit; the engine asks every frame,
    // before any pointer message, so no touch is picked through a stale camera.
    void FollowScreen();

private:
    void ManageCameraRatio(float targetScreenRatio);
    void Fit();
    void KeepInView(mt::Camera& camera);

    mt::Ref<mt::Camera> mainCam;
    float screenRatio = 0;
    // The camera as the scene set it, to fit again from after a resize.
    float _sceneFieldOfView = 0;
    float _sceneOrthographicSize = 0;
    mt::Vector3 _scenePosition{};
    int _fittedWidth = 0;
    int _fittedHeight = 0;
    int _fitCount = 0;
    int _hook = -1;
};
