#include "board/CameraManager.h"

#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/render/Screen.h"

namespace {
mt::Ref<CameraManager> s_instance;
}

CameraManager* CameraManager::Instance() { return s_instance.Get(); }

void CameraManager::Awake() {
    s_instance = this;
    mainCam = gameObject().GetComponent<mt::Camera>();
    if (HeightWidth.y != 0) ManageCameraRatio(HeightWidth.x / HeightWidth.y);
}

void CameraManager::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
}

void CameraManager::ManageCameraRatio(float targetScreenRatio) {
    mt::Camera* camera = mainCam.Get();
    if (!shouldCallManageCameraRatio || !camera || targetScreenRatio <= 0 || mt::Screen::width() <= 0) return;
    screenRatio = static_cast<float>(mt::Screen::height()) / static_cast<float>(mt::Screen::width());
    if (camera->orthographic)
        camera->orthographicSize = camera->orthographicSize / targetScreenRatio * screenRatio;
    else
        camera->fieldOfView = camera->fieldOfView * screenRatio / targetScreenRatio;
}
