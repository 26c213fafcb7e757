#pragma once
// The player's map: the levels of the build in chapters, each chapter headed by one of its
// models turning slowly, its levels as numbered tiles in play order with their best stars. The
// levels up to the furthest one reached open on a tap; the others are locked and say so. The
// level the boot would open is ringed. The list scrolls by finger (a ScrollRect) and lays itself
// out again whenever the screen changes shape: five tiles a row on a portrait screen, ten on a
// wide one, each at least a finger wide. Above the chapters it has room for entries of other
// modes (the daily puzzle, endless), which their owners register.
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/GameObject.h"
#include "platform/core/Ref.h"
#include "platform/ui/Button.h"
#include "platform/ui/Image.h"
#include "platform/ui/RectTransform.h"
#include "platform/ui/ScrollRect.h"
#include "platform/ui/Text.h"

class ModelHolderManager;

class MapScreen : public mt::Component {
public:
    // An entry above the chapters: a card named `name` (its `ui` name) with a title and a line
    // that says where the player is, which opens that mode.
    struct Entry {
        std::string name;
        std::string title;
        std::function<std::string()> detail;
        std::function<void()> open;
        std::function<bool()> shown;  // none: always shown
    };
    // Registered once (a later one of the same name replaces it); every map built after shows it.
    static void SetEntry(Entry entry);
    static const std::vector<Entry>& Entries();
    static void ClearEntries();

    struct LevelTile {
        int level = 0;
        mt::Ref<mt::RectTransform> rect;
        mt::Ref<mt::ui::Image> tile;
        mt::Ref<mt::ui::Text> number;
        std::array<mt::Ref<mt::ui::Image>, 3> stars;
        mt::Ref<mt::GameObject> ring;
    };
    struct ChapterHeader {
        int first = 0, last = 0;  // its levels, build indices
        mt::Color color;
        mt::Ref<mt::RectTransform> rect;
        mt::Ref<mt::ui::Text> total;
        mt::Ref<mt::RectTransform> slot;     // holds the model
        mt::Ref<mt::GameObject> turntable;  // turns the model
        mt::Ref<ModelHolderManager> holder;
    };

    // Room the top bar keeps above the list, in canvas units, at the smallest tiles.
    static constexpr float kTopBarHeight = 210;
    // The words under an entry's title, at most this large; smaller on a card too narrow for them.
    static constexpr float kEntryDetailSize = 44;

    // Scene settings.
    mt::Ref<mt::ui::ScrollRect> _list;
    mt::Ref<mt::RectTransform> _content;
    mt::Ref<mt::ui::Text> _starsTotal;
    mt::Ref<mt::GameObject> _locked;
    mt::Ref<mt::ui::Text> _lockedText;
    std::vector<LevelTile> _tiles;
    std::vector<ChapterHeader> _chapters;
    std::vector<mt::Ref<mt::RectTransform>> _entries;
    std::vector<mt::Ref<mt::ui::Text>> _entryDetails;  // beside _entries, one each
    // The top bar, its two end groups, and the settings' cards: on a wide screen they grow with
    // the tiles, so that they stay a finger wide too.
    mt::Ref<mt::RectTransform> _topBar;
    std::vector<mt::Ref<mt::RectTransform>> _barGroups;
    std::vector<mt::Ref<mt::RectTransform>> _cards;
    float _modelUnits = 0;  // canvas units per world unit of a header's model, at full size

    void Start() override;
    void LateUpdate() override;

    // Reads the stored progress again: locks, stars, the ring, the totals.
    void Refresh();
    // Scrolls so that the ringed level sits in the middle of the list (until the player moves
    // it, a change of the screen's shape does so again).
    void ScrollToCurrent();
    // Tile size, tiles a row (from the last layout), for tests and pictures.
    float tileSize() const { return _tileSize; }
    int columns() const { return _columns; }

    // An overlay (the settings) covers the list: the headers' models, drawn over the interface,
    // hide under it.
    void SetCovered(bool covered) { _covered = covered; }

    void OnLevel(int level);
    void OnChapter(size_t chapter);

private:
    void Layout();
    void Relayout();
    void ShowLocked(int level);
    void Cull();
    mt::Vector2 CanvasSize() const;

    mt::Vector2 _laidOutFor{0, 0};
    float _tileSize = 0;
    int _columns = 0;
    float _lockedShownAt = -100;
    float _turn = 0;  // degrees the headers' models have turned
    bool _covered = false;
    bool _moved = false;  // the player has moved the list since it opened
};
