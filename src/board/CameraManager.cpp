#include "board/CameraManager.h"

#include <algorithm>
#include <cmath>

#include "board/GameManager.h"
#include "platform/core/Engine.h"
#include "platform/core/GameObject.h"
#include "platform/render/Camera.h"
#include "platform/core/Screen.h"

namespace {
mt::Ref<CameraManager> s_instance;

struct ScreenRect {
    float minX, minY, maxX, maxY;
    float width() const { return maxX - minX; }
    float height() const { return maxY - minY; }
};

// Bounds in pixels (bottom-left origin) of the points as the camera shows them; false when a
// point lies behind the camera.
bool Project(const mt::Camera& camera, const std::vector<mt::Vector3>& points, ScreenRect& out) {
    out = {1e30f, 1e30f, -1e30f, -1e30f};
    for (const mt::Vector3& p : points) {
        const mt::Vector3 s = camera.WorldToScreenPoint(p);
        if (s.z <= camera.nearClipPlane) return false;
        out.minX = std::min(out.minX, s.x);
        out.minY = std::min(out.minY, s.y);
        out.maxX = std::max(out.maxX, s.x);
        out.maxY = std::max(out.maxY, s.y);
    }
    return true;
}
}  // namespace

CameraManager* CameraManager::Instance() { return s_instance.Get(); }

void CameraManager::Awake() {
    s_instance = this;
    mainCam = gameObject().GetComponent<mt::Camera>();
    if (const mt::Camera* camera = mainCam.Get()) {
        _sceneFieldOfView = camera->fieldOfView;
        _sceneOrthographicSize = camera->orthographicSize;
        _scenePosition = camera->transform().position();
    }
    Fit();
    if (mt::Engine* engine = mt::Engine::TryGet())
        _hook = engine->AddHook(mt::FrameStage::Physics, [this] { FollowScreen(); });
}

void CameraManager::OnDestroy() {
    if (s_instance == this) s_instance = nullptr;
    if (mt::Engine* engine = mt::Engine::TryGet(); engine && _hook >= 0) engine->RemoveHook(_hook);
    _hook = -1;
}

void CameraManager::FollowScreen() {
    if (!isActiveAndEnabled() || (mt::Screen::width() == _fittedWidth && mt::Screen::height() == _fittedHeight)) return;
    // A path drawn against the old picture would go on under a finger that now lies over other
    // cells: it is withdrawn, as if never drawn, and the player draws again.
    if (GameManager* game = GameManager::Instance()) game->WithdrawLine();
    Fit();
}

void CameraManager::Fit() {
    _fittedWidth = mt::Screen::width();
    _fittedHeight = mt::Screen::height();
    ++_fitCount;
    mt::Camera* camera = mainCam.Get();
    if (!camera) return;
    camera->fieldOfView = _sceneFieldOfView;
    camera->orthographicSize = _sceneOrthographicSize;
    camera->transform().SetPosition(_scenePosition);
    if (HeightWidth.y != 0) ManageCameraRatio(HeightWidth.x / HeightWidth.y);
    if (shouldCallManageCameraRatio) KeepInView(*camera);
    for (const mt::Ref<mt::Camera>& ref : _sameView) {
        mt::Camera* other = ref.Get();
        if (!other || other == camera) continue;
        other->orthographic = camera->orthographic;
        other->fieldOfView = camera->fieldOfView;
        other->orthographicSize = camera->orthographicSize;
        other->transform().SetPosition(camera->transform().position());
        other->transform().SetRotation(camera->transform().rotation());
    }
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

// Leaves the camera as the shape rule set it when everything to keep is already in the free band
// between the bars; otherwise finds the narrowest view, no narrower than that, for which it fits,
// with the camera moved sideways in its own plane so that it sits in the middle of the band.
void CameraManager::KeepInView(mt::Camera& camera) {
    if (_keepInView.empty() || HeightWidth.x <= 0 || HeightWidth.y <= 0) return;
    const float width = static_cast<float>(mt::Screen::width());
    const float height = static_cast<float>(mt::Screen::height());
    if (width <= 1 || height <= 1) return;
    ScreenRect band{0, 0, width, height};
    if (_reservedLeftWhenWide > 0 && width > height) {
        const float scale = std::min(width / HeightWidth.x, height / HeightWidth.y);
        band = {_reservedLeftWhenWide * scale, _marginWhenWide * scale, width, height - _marginWhenWide * scale};
    } else {
        const float scale = std::min(width / HeightWidth.y, height / HeightWidth.x);
        band = {0, _reservedBottom * scale, width, height - _reservedTop * scale};
    }
    if (band.height() < height * 0.25f) band = {0, 0, width, height};  // a sliver: use the whole screen

    ScreenRect r;
    auto inside = [&](const ScreenRect& b) {
        return b.minX >= band.minX && b.maxX <= band.maxX && b.minY >= band.minY && b.maxY <= band.maxY;
    };
    if (Project(camera, _keepInView, r) && inside(r)) return;

    mt::Transform& t = camera.transform();
    const mt::Vector3 origin = t.position();
    const mt::Vector3 right = t.right();
    const mt::Vector3 up = t.up();
    const bool ortho = camera.orthographic;
    float& view = ortho ? camera.orthographicSize : camera.fieldOfView;
    // Moves the camera in its plane until the points' bounds are centred on the band; the shift
    // that centres them barely depends on the view, so a few rounds settle it.
    mt::Vector3 shift{};
    auto centre = [&]() -> bool {
        for (int round = 0; round < 4; ++round) {
            t.SetPosition(origin + shift);
            if (!Project(camera, _keepInView, r)) return false;
            const float dx = (r.minX + r.maxX - band.minX - band.maxX) * 0.5f;
            const float dy = (r.minY + r.maxY - band.minY - band.maxY) * 0.5f;
            // World units per pixel at the depth of the points' middle.
            mt::Vector3 middle{};
            for (const mt::Vector3& p : _keepInView) middle += p;
            middle /= static_cast<float>(_keepInView.size());
            const float depth = camera.WorldToScreenPoint(middle).z;
            const float unitsPerPixel =
                ortho ? 2 * view / height : 2 * depth * std::tan(view * 0.5f * mt::kDeg2Rad) / height;
            shift += right * (dx * unitsPerPixel) + up * (dy * unitsPerPixel);
        }
        t.SetPosition(origin + shift);
        return Project(camera, _keepInView, r);
    };
    auto fits = [&](float v) {
        view = v;
        return centre() && r.width() <= band.width() && r.height() <= band.height();
    };

    float low = view;
    float high = ortho ? view * 64 : 170.0f;
    if (fits(low)) return;
    if (!fits(high)) return;  // nothing fits; the widest view is the best there is
    for (int i = 0; i < 32; ++i) {
        const float mid = 0.5f * (low + high);
        if (fits(mid))
            high = mid;
        else
            low = mid;
    }
    fits(high);
}
