/*
 * Shows stored progress on a scrolling grid of level tiles and turns taps into opened levels or a
 * locked note. Start fills the tiles from PlayerProgress, places them, then scrolls, in that
 * order, because the scroll reads the positions Layout wrote. After that LateUpdate drives it: a
 * changed canvas size leads to Relayout, and Cull then switches tiles and header models on or off
 * for the current scroll. Positions in the list count downwards from 0 as negative y, and adding
 * the scroll position gives the place below the list's top edge. The mode entries live in one
 * static list shared by all maps.
 */
#include "ui/MapScreen.h"

#include <algorithm>
#include <charconv>
#include <cmath>

#include "audio/SoundController.h"
#include "board/GameManager.h"
#include "level/LevelController.h"
#include "level/PlayerProgress.h"
#include "models/ModelHolderManager.h"
#include "platform/core/Time.h"
#include "platform/tween/Tween.h"
#include "platform/ui/Canvas.h"
#include "platform/ui/CanvasAttachment.h"

namespace {

constexpr float kMinTile = 160;    // canvas units: 47 CSS pixels across a 320-pixel-wide phone
constexpr float kTileShare = 0.125f;  // of the screen's shorter side, where that is more
constexpr float kMargin = 40;
constexpr float kTileAspect = 190.0f / 180.0f;  // the tile sprite's height to width
constexpr float kTurnSpeed = 24;   // degrees a second of the headers' models
constexpr float kLockedSeconds = 2.4f;
const mt::Color kLockedInk{0.42f, 0.39f, 0.35f, 1};

// A local static is built on first use, so an entry can be registered even while other globals are
// still being initialised.
std::vector<MapScreen::Entry>& EntryList() {
    static std::vector<MapScreen::Entry> entries;
    return entries;
}

void AppendNumber(std::string& out, int n) {
    // Twelve characters hold the longest int, -2147483648, which takes 11; to_chars writes no
    // terminating zero, hence the append by range.
    char digits[12];
    const auto [end, ec] = std::to_chars(digits, digits + sizeof digits, n);
    if (ec == std::errc()) out.append(digits, end);
}

// Cull asks for the same state frame after frame, so the object is touched only when its state
// really changes.
void SetActive(mt::GameObject& o, bool active) {
    if (o.activeSelf() != active) o.SetActive(active);
}

}  // namespace

// A replaced entry keeps its place in the order, a new name goes last. Either way a map already
// built is not changed, and adding may move the entries in memory, so don't hold a reference to
// one across this call.
void MapScreen::SetEntry(Entry entry) {
    for (Entry& e : EntryList())
        if (e.name == entry.name) {
            e = std::move(entry);
            return;
        }
    EntryList().push_back(std::move(entry));
}

const std::vector<MapScreen::Entry>& MapScreen::Entries() { return EntryList(); }

void MapScreen::ClearEntries() { EntryList().clear(); }

void MapScreen::Start() {
    Refresh();
    Layout();
    ScrollToCurrent();
    // The locked note's words are built in place; room for the longest, once.
    if (mt::ui::Text* text = _lockedText.Get()) text->text.reserve(96);
}

// Without a Canvas on this object the portrait reference size stands in, so that Layout still has
// a usable size.
mt::Vector2 MapScreen::CanvasSize() const {
    const mt::Canvas* canvas = gameObject().GetComponent<mt::Canvas>();
    return canvas ? canvas->size() : mt::Vector2(1080, 1920);
}

// Changes looks only, never positions, so it can run again without a Layout. Tiles are reached
// through their chapter's level range: one outside all chapters keeps its old look, and its stars
// are missing from the grand total. A level with no stored stars counts as 0.
void MapScreen::Refresh() {
    const LevelController& levels = LevelController::Instance();
    const int furthest = std::min(PlayerProgress::Furthest(), levels.HighestLevelNumber());
    const int current = PlayerProgress::StoredLevel();
    const std::map<int, int> best = PlayerProgress::AllStars();
    auto starsOf = [&best](int level) {
        const auto it = best.find(level);
        return it == best.end() ? 0 : it->second;
    };
    int total = 0;
    for (const ChapterHeader& chapter : _chapters) {
        int sum = 0;
        for (int level = chapter.first; level <= chapter.last; ++level) sum += starsOf(level);
        total += sum;
        if (mt::ui::Text* text = chapter.total.Get())
            text->text = std::to_string(sum) + " / " + std::to_string(3 * (chapter.last - chapter.first + 1));
        for (LevelTile& tile : _tiles) {
            if (tile.level < chapter.first || tile.level > chapter.last) continue;
            const bool open = tile.level <= furthest;
            const int stars = starsOf(tile.level);
            if (mt::ui::Image* image = tile.tile.Get()) {
                image->sprite = open ? "tile_level" : "tile_locked";
                image->color = open ? chapter.color : mt::Color{1, 1, 1, 1};
            }
            if (mt::ui::Text* number = tile.number.Get()) {
                number->color = open ? mt::Color{1, 1, 1, 1} : kLockedInk;
                number->outlineWidth = open ? 0.45f : 0;
                // A locked tile shows its padlock where the number would be.
                number->gameObject().SetActive(open);
            }
            for (int k = 0; k < 3; ++k)
                if (mt::ui::Image* star = tile.stars[static_cast<size_t>(k)].Get()) {
                    // A level without stars shows none of the three; one with 2 shows two full and
                    // one empty.
                    star->gameObject().SetActive(stars > 0);
                    star->sprite = k < stars ? "star_full" : "star_empty";
                }
            if (mt::GameObject* ring = tile.ring.Get()) {
                ring->SetActive(tile.level == current);
                // The pulse loops for ever, so an earlier one is killed and the scale set back to
                // 1 first. Otherwise a second Refresh would stack another loop on it, starting
                // from whatever size the ring had reached.
                mt::Tween::KillAll(ring->transform());
                ring->transform().SetLocalScale(mt::Vector3(1));
                if (tile.level == current)
                    mt::Tween::Scale(ring->transform(), 1.07f, 0.7f).SetLoops(-1, mt::LoopType::Yoyo).SetEase(mt::Ease::InOutSine);
            }
        }
    }
    if (mt::ui::Text* text = _starsTotal.Get())
        text->text = std::to_string(total) + " / " + std::to_string(3 * static_cast<int>(_tiles.size()));
}

// Places everything from the canvas size alone, walking down the list with y: entries first, then
// each chapter's header and its rows. It also resizes the content and culls, but leaves the choice
// of scroll position to its callers, beyond keeping it in range.
void MapScreen::Layout() {
    const mt::Vector2 size = CanvasSize();
    // Remembered for LateUpdate, which lays out again only when the canvas differs from this.
    _laidOutFor = size;
    _tileSize = std::max(kMinTile, std::min(size.x, size.y) * kTileShare);
    float pitch = _tileSize * 1.25f;
    const float room = size.x - 2 * kMargin;
    // Ten tiles a row if they fit at full pitch, else five, squeezed if need be. On 1080 x 1920
    // the tile is 160 (an eighth of 1080 is only 135), the pitch 200 and the room 1000, short of
    // 2000: five columns. On 2560 x 1440 the tile is 180, the pitch 225 and the room 2480, so ten
    // fit.
    _columns = room >= 10 * pitch ? 10 : 5;
    pitch = std::min(pitch, room / static_cast<float>(_columns));
    const float rowHeight = _tileSize * 1.32f;
    const float grow = _tileSize / kMinTile;
    const float bar = kTopBarHeight * grow;
    if (mt::RectTransform* rt = _topBar.Get()) rt->sizeDelta.y = bar;
    for (const mt::Ref<mt::RectTransform>& group : _barGroups)
        if (mt::RectTransform* rt = group.Get()) rt->transform().SetLocalScale(mt::Vector3(grow, grow, 1));
    if (mt::ui::ScrollRect* list = _list.Get()) list->gameObject().GetComponent<mt::RectTransform>()->Stretch(0, 0, 0, bar);
    for (const mt::Ref<mt::RectTransform>& card : _cards)
        if (mt::RectTransform* rt = card.Get()) {
            // A card grows a little faster than the tiles but stays within 96% of the canvas
            // height: one 1100 high on a 1080 high canvas gets 1036.8 / 1100, about 0.94. The
            // floor of 1 keeps a card of no height from dividing by zero.
            const float scale = std::min(grow * 1.1f, size.y * 0.96f / std::max(1.0f, rt->sizeDelta.y));
            rt->transform().SetLocalScale(mt::Vector3(scale, scale, 1));
        }
    const float gridWidth = pitch * static_cast<float>(_columns);
    const float gridLeft = -gridWidth * 0.5f;
    float y = -kMargin;

    if (!_entries.empty()) {
        // The cards grow with the tiles, as the top bar does. As many share a row as stay wide
        // enough for their words; the rest go on rows below.
        constexpr float kEntryHeight = 230, kGap = 30, kNarrowest = 460;
        const size_t n = _entries.size();
        size_t perRow = n;
        // With a grid 1000 wide and grow at 1, three cards would get 313 each, under 460, so two
        // share a row at 485 and the third goes below. The loop stops at one card, however narrow.
        while (perRow > 1 && (gridWidth - kGap * static_cast<float>(perRow - 1)) / static_cast<float>(perRow) < kNarrowest * grow)
            --perRow;
        const float width = std::min(760.0f * grow, (gridWidth - kGap * static_cast<float>(perRow - 1)) / static_cast<float>(perRow));
        for (size_t first = 0; first < n; first += perRow) {
            const size_t count = std::min(perRow, n - first);
            const float span = width * static_cast<float>(count) + kGap * static_cast<float>(count - 1);
            for (size_t i = 0; i < count; ++i)
                if (mt::RectTransform* rt = _entries[first + i].Get()) {
                    // Each row is centred on its own count: two cards of 485 with a gap of 30 span
                    // 1000 and sit at -257.5 and 257.5.
                    rt->anchoredPosition = {-span * 0.5f + width * 0.5f + static_cast<float>(i) * (width + kGap),
                                            y - kEntryHeight * grow * 0.5f};
                    // The scale below multiplies the size by grow, so the width is divided by it
                    // here to come out as computed.
                    rt->sizeDelta = {width / grow, kEntryHeight};
                    rt->transform().SetLocalScale(mt::Vector3(grow, grow, 1));
                    // Its words shrink to the card's inner width, at about half a line a letter.
                    if (first + i < _entryDetails.size())
                        if (mt::ui::Text* detail = _entryDetails[first + i].Get())
                            detail->fontSize = std::min(kEntryDetailSize, width / grow * 0.75f /
                                                                               (0.5f * static_cast<float>(std::max<size_t>(1, detail->text.size()))));
                }
            // Rows of cards are a gap apart; after the last one comes the wider margin before the
            // first chapter.
            y -= kEntryHeight * grow + (first + perRow < n ? kGap : kMargin);
        }
    }

    const float headerHeight = std::max(250.0f, _tileSize * 1.55f);
    const float slotSize = headerHeight * 0.96f;
    // Cull multiplies this by how much of a model may show, so it has to be set before the Cull at
    // the end.
    _modelUnits = slotSize * 0.6f;
    for (const ChapterHeader& chapter : _chapters) {
        if (mt::RectTransform* rt = chapter.rect.Get()) {
            rt->anchoredPosition = {0, y - headerHeight * 0.5f};
            rt->sizeDelta = {size.x, headerHeight};
            // The model at the grid's left edge, the words beside it.
            for (mt::Transform* child : rt->transform().children()) {
                auto* part = child->gameObject().GetComponent<mt::RectTransform>();
                if (!part) continue;
                if (part == chapter.slot.Get()) {
                    // The grid is measured from the centre and these parts from the header's left
                    // edge, hence the added half width: 540 - 500 puts the slot's left side at 40
                    // on a canvas 1080 wide.
                    part->anchoredPosition = {size.x * 0.5f + gridLeft + slotSize * 0.5f, 0};
                    part->sizeDelta = {slotSize, slotSize};
                } else {
                    part->anchoredPosition = {size.x * 0.5f + gridLeft + slotSize * 1.12f, 0};
                    part->transform().SetLocalScale(mt::Vector3(grow, grow, 1));
                }
            }
        }
        y -= headerHeight + 24;
        int index = 0;
        for (LevelTile& tile : _tiles) {
            if (tile.level < chapter.first || tile.level > chapter.last) continue;
            mt::RectTransform* rt = tile.rect.Get();
            if (!rt) continue;
            // The index counts only this chapter's tiles that have a rect, so each chapter starts
            // on a fresh row, a missing tile leaves no hole, and the order within _tiles is the
            // order on screen.
            const int row = index / _columns, col = index % _columns;
            ++index;
            rt->anchoredPosition = {gridLeft + pitch * (static_cast<float>(col) + 0.5f),
                                    y - rowHeight * (static_cast<float>(row) + 0.5f)};
            rt->sizeDelta = {_tileSize, _tileSize * kTileAspect};
            if (mt::ui::Text* number = tile.number.Get()) number->fontSize = _tileSize * 0.44f;
            for (int k = 0; k < 3; ++k)
                if (mt::ui::Image* star = tile.stars[static_cast<size_t>(k)].Get()) {
                    mt::RectTransform* s = star->rectTransform();
                    s->anchoredPosition = {static_cast<float>(k - 1) * _tileSize * 0.28f,
                                           -_tileSize * (k == 1 ? 0.5f : 0.46f)};
                    s->sizeDelta = {_tileSize * 0.3f, _tileSize * 0.3f};
                }
            if (mt::GameObject* ring = tile.ring.Get())
                ring->GetComponent<mt::RectTransform>()->sizeDelta = {_tileSize * 1.24f, _tileSize * 1.24f * 230.0f / 220.0f};
        }
        // Rounds up, so a part-filled row gets its full height: 12 tiles in 5 columns make 3 rows.
        const int rows = (index + _columns - 1) / _columns;
        y -= rowHeight * static_cast<float>(rows) + kMargin;
    }
    if (mt::RectTransform* content = _content.Get()) content->sizeDelta = {size.x, -y + kMargin};
    // A new shape can make the list shorter than the old scroll position, so that is pulled back
    // into range before culling reads it.
    if (mt::ui::ScrollRect* list = _list.Get()) list->SetPosition(std::clamp(list->position(), 0.0f, list->range()));
    Cull();
}

// A new shape keeps what the player was looking at: the tile nearest the middle of the list
// stays where it was in it.
void MapScreen::Relayout() {
    mt::ui::ScrollRect* list = _list.Get();
    const auto* viewport = list ? list->gameObject().GetComponent<mt::RectTransform>() : nullptr;
    const LevelTile* anchor = nullptr;
    float offset = 0;
    if (viewport) {
        // The list's middle in content coordinates. Anchor and offset must be taken before Layout,
        // which overwrites the tile positions; tiles switched off by Cull still have valid ones
        // and count too.
        const float middle = -viewport->rect().size().y * 0.5f - list->position();
        for (const LevelTile& tile : _tiles)
            if (const mt::RectTransform* rt = tile.rect.Get();
                rt && (!anchor || std::fabs(rt->anchoredPosition.y - middle) < std::fabs(offset)))
                anchor = &tile, offset = rt->anchoredPosition.y - middle;
    }
    Layout();
    // Until the first drag there is no place of the player's to keep, so the current level is
    // centred again.
    if (!_moved) {
        ScrollToCurrent();
        return;
    }
    if (!anchor || !viewport) return;
    const float middle = -viewport->rect().size().y * 0.5f;
    // Solves for the scroll that gives the tile its old offset. With a list 1000 high scrolled to
    // 600, the middle is at -1100 and a tile at -1150 is 50 below it; if Layout moves the tile to
    // -1400, the scroll becomes -500 + 1400 - 50 = 850.
    if (const mt::RectTransform* rt = anchor->rect.Get())
        list->SetPosition(std::clamp(middle - rt->anchoredPosition.y + offset, 0.0f, list->range()));
    Cull();
}

void MapScreen::ScrollToCurrent() {
    mt::ui::ScrollRect* list = _list.Get();
    if (!list) return;
    const int current = PlayerProgress::StoredLevel();
    const auto* viewport = list->gameObject().GetComponent<mt::RectTransform>();
    const float height = viewport ? viewport->rect().size().y : 0;
    for (const LevelTile& tile : _tiles)
        if (const mt::RectTransform* rt = tile.rect.Get(); rt && tile.level == current) {
            // From the top when the ringed tile shows there; in the middle of the list otherwise.
            const float bottom = -rt->anchoredPosition.y + rt->sizeDelta.y * 0.5f + kMargin;
            list->SetPosition(bottom <= height ? 0.0f
                                               : std::clamp(-rt->anchoredPosition.y - height * 0.5f, 0.0f, list->range()));
        }
    Cull();
}

// Only what the list shows is switched on: the tiles scrolled away take no finger and cost no
// drawing, and a header's model shrinks away as it passes under the top bar (a model is drawn
// over the interface, so it may not reach under the bar).
void MapScreen::Cull() {
    const mt::ui::ScrollRect* list = _list.Get();
    if (!list) return;
    const auto* viewport = list->gameObject().GetComponent<mt::RectTransform>();
    const float height = viewport ? viewport->rect().size().y : 0;
    const float scroll = list->position();
    // Latches on the first drag and is not cleared here; Relayout reads it to choose between
    // keeping the place and centring the current level.
    _moved = _moved || list->dragging();
    for (const LevelTile& tile : _tiles)
        if (mt::RectTransform* rt = tile.rect.Get()) {
            // Here 0 is the list's top edge and -height its bottom. The spare tile size at both
            // ends keeps a tile on until it has wholly left, with its stars and ring.
            const float y = rt->anchoredPosition.y + scroll;
            SetActive(rt->gameObject(), y < _tileSize && y > -height - _tileSize);
        }
    for (const ChapterHeader& chapter : _chapters) {
        const mt::RectTransform* rt = chapter.rect.Get();
        mt::RectTransform* slot = chapter.slot.Get();
        if (!rt || !slot) continue;
        const float y = rt->anchoredPosition.y + scroll;
        const float half = slot->sizeDelta.y * 0.5f;
        // The model's half height is held to its centre's distance below the top edge, so it never
        // crosses it: with a half of 120 and the centre 60 below, it shows at 0.5. Nearly vanished
        // models are switched off.
        const float shown = std::clamp(-y / half, 0.0f, 1.0f);
        SetActive(slot->gameObject(), !_covered && shown > 0.02f && y > -height - half);
        if (auto* attach = slot->gameObject().GetComponent<mt::CanvasAttachment>()) attach->size = _modelUnits * shown;
    }
}

void MapScreen::LateUpdate() {
    // The layout comes first so that Cull works with this frame's positions. Cull runs each frame
    // because the scroll, or the covered flag, may have changed without any call to this class's
    // layout.
    if (CanvasSize() != _laidOutFor) Relayout();
    Cull();
    // One angle serves all headers, so they turn in step, once in 15 seconds; the wrap at 360
    // keeps the float small and precise.
    _turn = std::fmod(_turn + kTurnSpeed * mt::Time::deltaTime(), 360.0f);
    for (const ChapterHeader& chapter : _chapters)
        if (mt::GameObject* table = chapter.turntable.Get()) table->transform().SetLocalEulerAngles({0, _turn, 0});
    if (mt::GameObject* locked = _locked.Get(); locked && locked->activeSelf() &&
                                                mt::Time::time() - _lockedShownAt > kLockedSeconds)
        locked->SetActive(false);
}

void MapScreen::OnLevel(int level) {
    SoundController::PlaySound("button");
    // Asks the stored progress again instead of the tile's look, which is only as fresh as the
    // last Refresh. A locked level returns before the fail flag is touched.
    if (level > PlayerProgress::Furthest()) {
        ShowLocked(level);
        return;
    }
    // A level opened from the map starts afresh: no earlier failure brings the skip button.
    GameManager::ResetFailFlagForNewRun();
    LevelController::Instance().OpenFromMap(level);
}

void MapScreen::OnChapter(size_t chapter) {
    // The index comes from outside, so one past the chapters is ignored.
    if (chapter >= _chapters.size()) return;
    if (ModelHolderManager* holder = _chapters[chapter].holder.Get()) holder->PlayAnimationForMouseDownAndEnter(false);
}

void MapScreen::ShowLocked(int level) {
    mt::ui::Text* text = _lockedText.Get();
    mt::GameObject* locked = _locked.Get();
    if (!text || !locked) return;
    // Written straight into the label's own string, which reuses the room reserved in Start.
    std::string& words = text->text;
    words.assign("Level ");
    AppendNumber(words, level);
    words.append(" is locked\nPlay on from level ");
    AppendNumber(words, PlayerProgress::Furthest());
    words.append(" to open it");
    locked->SetActive(true);
    // Each tap on a locked tile restarts the note's time, so a second tap keeps it up for the full
    // span.
    _lockedShownAt = mt::Time::time();
    for (const LevelTile& tile : _tiles)
        if (tile.level == level)
            if (mt::RectTransform* rt = tile.rect.Get()) {
                // A shake still running is finished first, so that quick taps start from the
                // resting angle and cannot leave the tile tilted.
                mt::Tween::CompleteAll(rt->transform());
                mt::Tween::PunchRotation(rt->transform(), {0, 0, 14}, 0.4f, 8);
            }
}
