#pragma once
// Fits the level camera to the screen shape once: a screen taller than the reference, relative to
// its width, gets a proportionally larger view, a shorter one a smaller view.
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

    void Awake() override;
    void OnDestroy() override;

    mt::Camera* MainCam() const { return mainCam.Get(); }
    float ScreenRatio() const { return screenRatio; }

private:
    void ManageCameraRatio(float targetScreenRatio);

    mt::Ref<mt::Camera> mainCam;
    float screenRatio = 0;
};
