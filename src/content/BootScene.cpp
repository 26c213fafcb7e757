#include "content/BootScene.h"

#include "content/AudioContent.h"
#include "content/LevelServices.h"
#include "content/Palette.h"
#include "level/LevelLoading.h"
#include "level/ScreenName.h"
#include "platform/core/GameObject.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

// The page's and the levels' cream, with the interface's dark ink: from the page to the loading
// screen to the first level there is one background, no flash of another colour.
const mt::Color kBackground = Palette::Background;
const mt::Color kTextColor{0.18f, 0.15f, 0.31f, 1};

mt::GameObject* UiObject(mt::Scene& scene, const char* name, mt::GameObject* parent) {
    mt::GameObject* o = mt::GameObject::Create(name, &scene);
    if (parent) o->transform().SetParent(&parent->transform(), false);
    o->AddComponent<mt::RectTransform>();
    return o;
}

mt::ui::Text* BuildLoadingScreen(mt::Scene& scene) {
    mt::GameObject* canvasObject = UiObject(scene, "Canvas", nullptr);
    canvasObject->AddComponent<mt::Canvas>();

    mt::GameObject* background = UiObject(scene, "Background", canvasObject);
    background->GetComponent<mt::RectTransform>()->Stretch();
    auto* image = background->AddComponent<mt::ui::Image>();
    image->color = kBackground;
    image->raycastTarget = false;

    mt::GameObject* label = UiObject(scene, "LoadingText", canvasObject);
    auto* rect = label->GetComponent<mt::RectTransform>();
    rect->anchorMin = rect->anchorMax = {0.5f, 0.5f};
    rect->sizeDelta = {800, 140};
    auto* text = label->AddComponent<mt::ui::Text>("LOADING...");
    text->fontSize = 96;
    text->color = kTextColor;
    text->wrap = false;
    return text;
}

}  // namespace

void BootScene::Build(mt::Scene& scene, const std::string& assetsDir) {
    // Services first: the persistent ones must be alive before anything asks for them.
    LevelServices::Add(scene);
    AddAudioControllers(scene, SoundFolder(assetsDir));
    ScreenName::Add(*mt::GameObject::Create("Screen", &scene), "boot");
    mt::ui::Text* text = BuildLoadingScreen(scene);
    auto* loading = mt::GameObject::Create("LevelLoading", &scene)->AddComponent<LevelLoading>();
    loading->_loadingText = text;
}
