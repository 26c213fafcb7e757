/*
 * Puts together the level editor's scene: one LevelEditor component, two cameras and a light for
 * the models, and a third camera with a canvas for the interface. Build creates the editor first,
 * because the cameras, widgets and press handlers made after it are all stored in it or point at
 * it. Builder makes the buttons and labels and records each in the editor's _elements under a
 * Slot. A press then goes straight from its button to a LevelEditor method.
 */
#include "content/EditorScene.h"

#include <string>

#include "content/InterfaceBuilder.h"
#include "content/LevelEditor.h"
#include "content/LevelUI.h"
#include "content/Palette.h"
#include "level/ScreenName.h"
#include "platform/core/GameObject.h"
#include "platform/core/Scene.h"
#include "platform/render/Camera.h"
#include "platform/render/Light.h"
#include "platform/ui/Button.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasExpand.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/Text.h"

namespace {

using Slot = LevelEditor::Slot;
// Interface objects are put on this layer. The two model cameras mask it out and the interface
// camera draws nothing else, so neither side shows up in the other's picture.
constexpr int kLayer = LevelUI::kInterfaceLayer;
const mt::Color kInk{0.18f, 0.15f, 0.31f, 1};
// Thumbnails over the strip: at most this many models show at once.
constexpr int kMostThumbs = 8;

// A short-lived helper, local to Build. It holds plain references, so handlers that outlive it
// must capture the editor and not the builder.
class Builder {
public:
    Builder(mt::Scene& scene, LevelEditor& editor, mt::GameObject& root) : _scene(scene), _editor(editor), _root(root) {}

    // The base of each widget: a named object on the interface layer, parented before its
    // RectTransform is added.
    mt::RectTransform* Rect(std::string name, mt::GameObject& parent) {
        mt::GameObject* o = mt::GameObject::Create(std::move(name), &_scene);
        o->SetLayer(kLayer);
        o->transform().SetParent(&parent.transform(), false);
        return o->AddComponent<mt::RectTransform>();
    }

    // Words go on a child object of their own. The text is not recorded in _elements here; Plate
    // records it along with the plate's rect.
    mt::ui::Text* Words(mt::GameObject& parent, const std::string& text, mt::TextAnchor alignment, const mt::Color& color) {
        mt::RectTransform* rt = Rect("Text", parent);
        auto* words = rt->gameObject().AddComponent<mt::ui::Text>(text);
        words->color = color;
        words->alignment = alignment;
        words->wrap = false;
        return words;
    }

    // A label alone (laid out by its slot).
    mt::ui::Text* Label(Slot slot, const char* name, mt::TextAnchor alignment = mt::TextAnchor::MiddleCenter) {
        mt::RectTransform* rt = Rect(name, _root);
        auto* text = rt->gameObject().AddComponent<mt::ui::Text>();
        text->color = kInk;
        text->alignment = alignment;
        text->wrap = false;
        // The slot ties the rect to its place in the layout, and keeping the text pointer lets the
        // editor change the words later without a search by name.
        _editor._elements.push_back({slot, rt, text});
        return text;
    }

    // A plate with words on it that runs handler when pressed.
    mt::ui::Button* Push(Slot slot, const char* name, const char* words, void (LevelEditor::*handler)()) {
        mt::ui::Button* button = Plate(slot, name, words);
        button->onClick.Add(&_editor, handler);
        return button;
    }
    // The argument is fixed when the button is made, so one handler serves a pair: "-" calls
    // ChangeRows(-1) and "+" calls ChangeRows(1).
    mt::ui::Button* Push(Slot slot, const char* name, const char* words, void (LevelEditor::*handler)(int), int argument) {
        mt::ui::Button* button = Plate(slot, name, words);
        // Copied to a local so that the lambda holds the editor's pointer. Capturing this would
        // leave it pointing at the builder, which is gone once Build returns.
        LevelEditor* editor = &_editor;
        button->onClick.Add([editor, handler, argument] { (editor->*handler)(argument); });
        return button;
    }

private:
    mt::ui::Button* Plate(Slot slot, const char* name, const char* words) {
        mt::RectTransform* rt = Rect(name, _root);
        rt->gameObject().AddComponent<mt::ui::Image>("panel_label");
        mt::ui::Text* text = Words(rt->gameObject(), words, mt::TextAnchor::MiddleCenter, {1, 1, 1, 1});
        text->outlineColor = kInk;
        text->outlineWidth = 0.45f;
        // The words fill the plate whatever size its slot gives it, so they stay centred on it.
        text->rectTransform()->Stretch();
        _editor._elements.push_back({slot, rt, text});
        return rt->gameObject().AddComponent<mt::ui::Button>();
    }

    mt::Scene& _scene;
    LevelEditor& _editor;
    mt::GameObject& _root;
};

// Shared by the board and the strip: the same lens and background, differing in depth and in
// whether the picture is cleared first.
mt::Camera* Camera(mt::Scene& scene, const char* name, float depth, bool clears) {
    mt::GameObject* o = mt::GameObject::Create(name, &scene);
    auto* camera = o->AddComponent<mt::Camera>();
    camera->fieldOfView = 40;
    camera->farClipPlane = 200;
    camera->backgroundColor = Palette::Background;
    // Takes out the interface bit alone and leaves the other layers as they were.
    camera->cullingMask &= ~(1 << kLayer);
    camera->depth = depth;
    // Clearing depth alone keeps the colours already drawn, so the strip's models appear over the
    // board and are not hidden behind it.
    if (!clears) camera->clearFlags = mt::CameraClear::DepthOnly;
    return camera;
}

}  // namespace

void EditorScene::Build(mt::Scene& scene) {
    ScreenName::Add(*mt::GameObject::Create("Screen", &scene), "editor");
    auto* editor = mt::GameObject::Create("LevelEditor", &scene)->AddComponent<LevelEditor>();
    mt::Camera* board = Camera(scene, "Main Camera", 0, true);
    board->isMain = true;
    editor->_boardCamera = board;
    editor->_stripCamera = Camera(scene, "Strip Camera", 1, false);
    mt::GameObject* light = mt::GameObject::Create("Light", &scene);
    light->transform().SetEulerAngles({50, -30, 0});
    light->AddComponent<mt::Light>();

    // The interface, drawn by its own camera over both.
    mt::GameObject* uiCameraObject = mt::GameObject::Create("Interface Camera", &scene);
    uiCameraObject->SetLayer(kLayer);
    uiCameraObject->transform().SetPosition({0, -1000, 0});
    auto* uiCamera = uiCameraObject->AddComponent<mt::Camera>();
    uiCamera->orthographic = true;
    uiCamera->orthographicSize = 10;
    uiCamera->nearClipPlane = 0.1f;
    uiCamera->farClipPlane = 50;
    uiCamera->cullingMask = 1 << kLayer;
    uiCamera->clearFlags = mt::CameraClear::DepthOnly;
    // Above the board's 0 and the strip's 1, so the interface is drawn last.
    uiCamera->depth = 10;
    // The canvas root needs the finished interface camera and the same layer that the widgets get.
    mt::GameObject* root = InterfaceBuilder(scene, kLayer).Root(*uiCamera);
    editor->_canvas = root->GetComponent<mt::Canvas>();

    Builder b(scene, *editor, *root);
    using E = LevelEditor;
    b.Push(Slot::Back, "back", "Back", &E::Back);
    b.Label(Slot::Title, "Title")->text = "Level editor";
    b.Push(Slot::RowsLess, "edit-rows-less", "-", &E::ChangeRows, -1);
    b.Label(Slot::RowsValue, "Rows");
    b.Push(Slot::RowsMore, "edit-rows-more", "+", &E::ChangeRows, 1);
    b.Push(Slot::ColsLess, "edit-cols-less", "-", &E::ChangeCols, -1);
    b.Label(Slot::ColsValue, "Columns");
    b.Push(Slot::ColsMore, "edit-cols-more", "+", &E::ChangeCols, 1);
    b.Push(Slot::Neighbours, "edit-neighbours", "", &E::ToggleNeighbours);
    b.Push(Slot::Style, "edit-style", "", &E::ToggleStyle);
    b.Push(Slot::Numbers, "edit-numbers", "", &E::ToggleNumbers);
    b.Push(Slot::IdLess, "edit-id-less", "-", &E::ChangeSelectedId, -1);
    b.Label(Slot::IdValue, "Model Id");
    b.Push(Slot::IdMore, "edit-id-more", "+", &E::ChangeSelectedId, 1);
    b.Push(Slot::ModelsBack, "edit-models-back", "<", &E::PageModels, -1);
    b.Push(Slot::ModelsOn, "edit-models-on", ">", &E::PageModels, 1);
    // Over the strip: clear buttons, one per model shown, lit for the chosen one.
    mt::RectTransform* strip = b.Rect("Strip", *root);
    // The strip is an area without words, so its text entry stays empty; code that goes through
    // _elements has to allow for that.
    editor->_elements.push_back({Slot::Strip, strip, {}});
    for (int i = 0; i < kMostThumbs; ++i) {
        mt::RectTransform* rt = b.Rect("model-" + std::to_string(i), *root);
        auto* frame = rt->gameObject().AddComponent<mt::ui::Image>("panel_label");
        frame->color = {1, 1, 1, 0.01f};  // clear, yet it takes presses
        auto* button = rt->gameObject().AddComponent<mt::ui::Button>();
        // Hands over the button's place in the strip, 0 to 7, captured by value because i changes
        // with each turn of the loop.
        button->onClick.Add([editor, i] { editor->ChooseModel(i); });
        // The two lists grow together, so one index finds a button in _thumbs and its frame in
        // _thumbFrames.
        editor->_thumbs.emplace_back(button);
        editor->_thumbFrames.emplace_back(frame);
    }
    b.Push(Slot::Play, "edit-play", "Play", &E::Play);
    b.Push(Slot::Share, "edit-share", "Share", &E::Share);
    b.Push(Slot::Save, "edit-save", "Save", &E::Save);
    // These last labels are made without words and read from the left; filling them in is left to
    // the editor.
    b.Label(Slot::Verdict, "Verdict", mt::TextAnchor::MiddleLeft);
    b.Label(Slot::Rating, "Rating", mt::TextAnchor::MiddleLeft);
    b.Label(Slot::FirstPaths, "First Paths", mt::TextAnchor::MiddleLeft);
    b.Label(Slot::Link, "Link", mt::TextAnchor::MiddleLeft);
}
