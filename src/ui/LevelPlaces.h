#pragma once
// Where everything of a level's interface sits, screen by screen, in reference pixels of the
// portrait screen (1080 x 1920; on a landscape screen the play screens stand as a column of that
// width beside the board and the cards shrink). The level's builder places each element here and
// the animations move them between places named here, so no position is written twice.
#include "ui/UIPlace.h"

namespace LevelPlaces {

using mt::Vector2;

inline constexpr Vector2 kCentre{0.5f, 0.5f};
inline constexpr Vector2 kTop{0.5f, 1};
inline constexpr Vector2 kBottom{0.5f, 0};
inline constexpr Vector2 kLeft{0, 0.5f};
inline constexpr Vector2 kRight{1, 0.5f};
inline constexpr Vector2 kTopLeft{0, 1};
inline constexpr Vector2 kTopRight{1, 1};
inline constexpr Vector2 kBottomLeft{0, 0};
inline constexpr Vector2 kBottomRight{1, 0};

// The portrait reference screen the interface is laid out on.
inline constexpr float kReferenceWidth = 1080;
inline constexpr float kReferenceHeight = 1920;
// Room kept clear of the board: the top bar with the skip button's row under it, and the bottom
// bar with the hint panel at its pulse's largest. The board's camera fits the board between them.
inline constexpr float kTopBarHeight = 360;
inline constexpr float kBottomBarHeight = 310;

// The round switches of the top bar (sound, music, restart and map): 44 pixels across on the
// smallest phone the game fits (320 x 568, 0.296 pixels a unit), the least a fingertip needs.
inline constexpr Vector2 kRoundButton{150, 158};
// Centre height of the hint panels over the bottom edge; at its pulse's 1.2 the in-game panel
// stays inside the bottom bar.
inline constexpr float kHintPanelHeight = 160;
// A slot on a panel that holds a cell copy, and the copy's size in it.
inline constexpr Vector2 kCellSlot{140, 140};
inline constexpr float kCellCopySize = 100;

// The sound and music switches, on top of every screen.
namespace TopBar {
inline constexpr UIPlace kSound{kTopLeft, {30, -30}, kRoundButton};
inline constexpr UIPlace kMusic{kTopLeft, {180, -30}, kRoundButton};
}  // namespace TopBar

// The tutorial's and the hint's hands over the board, and the first hand's words in the top
// bar's room, where praise pops up later.
namespace Hands {
inline constexpr UIPlace kHand{kCentre, {0, 0}, {250, 250}};
inline constexpr UIPlace kFirstHandWords{kTop, {-150, -280}, {700, 120}, true};
}  // namespace Hands

// In play: the top bar, the bottom bar's panel and help buttons, and what pops up between.
namespace Play {
inline constexpr UIPlace kLevelLabel{kTop, {0, -40}, {360, 120}};
inline constexpr UIPlace kLevelLabelText{kCentre, {0, 4}, {340, 90}};
inline constexpr UIPlace kRestart{kTopRight, {-30, -30}, kRoundButton};
inline constexpr UIPlace kMap{kTopRight, {-180, -30}, kRoundButton};
inline constexpr UIPlace kConnectPanel{kBottom, {0, kHintPanelHeight}, {580, 242}, true};
inline constexpr UIPlace kConnectText{kLeft, {46, 4}, {320, 100}};
inline constexpr UIPlace kConnectSlot{kRight, {-118, 4}, kCellSlot};
// Praise, left of where the skip button stops: never over the board.
inline constexpr UIPlace kPraise{kTop, {-170, -282}, {500, 134}, true};
inline constexpr UIPlace kCross{kTop, {0, -480}, {210, 210}, true};
inline constexpr UIPlace kCrossText{kTop, {0, -640}, {600, 110}, true};
// The skip button waits above the top edge and drops, after a failed attempt, under the top
// bar's right end (in landscape the frame's right edge lies beside the board).
inline constexpr UIPlace kSkipWaiting{kTopRight, {-180.2f, 200}, {320, 150}, true};
inline constexpr Vector2 kSkipShown{-180.2f, -280};
// Undo and hint either side of the in-game panel, clear of its pulse.
inline constexpr Vector2 kHelpButton{160, 169};
inline constexpr float kHelpButtonInset = 100;
inline constexpr UIPlace kUndo{kBottomLeft, {kHelpButtonInset, kHintPanelHeight}, kHelpButton, true};
inline constexpr UIPlace kHint{kBottomRight, {-kHelpButtonInset, kHintPanelHeight}, kHelpButton, true};
inline constexpr UIPlace kHintsLeftBadge{kTopRight, {10, 10}, {76, 76}};
inline constexpr UIPlace kHintsLeftText{kCentre, {0, 2}, {76, 76}};
// The words for no hint, over the bottom bar, and the hand that then taps on undo.
inline constexpr UIPlace kNoHint{kBottom, {0, kHintPanelHeight + 200}, {900, 170}};
inline constexpr UIPlace kNoHintText{kCentre, {0, 2}, {860, 150}};
inline constexpr UIPlace kUndoPointer{kCentre, {10, 20}, {200, 200}};
// Under the skip button: a board no line of merges wins says so.
inline constexpr UIPlace kCannotBeWon{kTop, {0, -430}, {760, 120}};
inline constexpr UIPlace kCannotBeWonText{kCentre, {0, 2}, {720, 100}};
}  // namespace Play

// Level failed, in the play frame: the face, restart, undo and skip share the top bar; the panel
// that says why sits where the in-game panel was.
namespace Failed {
inline constexpr UIPlace kSadEmoji{kTop, {-20, -20}, {190, 190}};
inline constexpr UIPlace kRestart{kTopRight, {-30, -24}, {400, 162}};
// Under the sound and music switches, clear of the face.
inline constexpr UIPlace kSkip{kTopLeft, {30, -205}, {320, 150}};
inline constexpr UIPlace kUndo{kTopRight, {-30, -196}, {400, 162}};
inline constexpr UIPlace kCollectAll{kBottom, {0, kHintPanelHeight}, {640, 290}, true};
inline constexpr UIPlace kCollectTitle{kTop, {0, -18}, {600, 70}};
inline constexpr UIPlace kCollectText{kLeft, {56, -26}, {360, 100}};
inline constexpr UIPlace kCollectSlot{kRight, {-128, -26}, kCellSlot};
inline constexpr UIPlace kDeadEnd{kBottom, {0, kHintPanelHeight}, {1000, 300}, true};
inline constexpr UIPlace kDeadEndTitle{kTop, {0, -18}, {900, 80}};
inline constexpr UIPlace kDeadEndFirstSlot{kCentre, {-380, -34}, kCellSlot};
inline constexpr UIPlace kDeadEndAnd{kCentre, {-265, -34}, {110, 80}};
inline constexpr UIPlace kDeadEndSecondSlot{kCentre, {-150, -34}, kCellSlot};
inline constexpr UIPlace kDeadEndWords{kCentre, {200, -34}, {520, 140}};
}  // namespace Failed

// Level completed: the card over the veil (the reference's layout, shrunk on a landscape
// screen), its face, banner, level number, stars, Next and the map.
namespace Won {
inline constexpr UIPlace kFrame{kCentre, {0, 0}, {kReferenceWidth, kReferenceHeight}};
inline constexpr UIPlace kCard{kCentre, {0, 100}, {900, 1100}};
inline constexpr UIPlace kHappyEmoji{kCentre, {0, 420}, {360, 360}};
inline constexpr UIPlace kBanner{kCentre, {0, 110}, {900, 281}};
inline constexpr UIPlace kLevelText{kCentre, {0, -110}, {700, 130}};
inline constexpr UIPlace kNext{kBottom, {0, 260}, {520, 210}};
inline constexpr UIPlace kMap{kBottom, {-410, 280}, kRoundButton};
// Three slots in a shallow arc, the middle one lower; each star fills its slot.
inline constexpr UIPlace kStarSlots[3] = {
    {kCentre, {-170, -285}, {150, 150}, true},
    {kCentre, {0, -303}, {150, 150}, true},
    {kCentre, {170, -285}, {150, 150}, true},
};
inline constexpr UIPlace kStar{kCentre, {0, 0}, {150, 150}, true};
}  // namespace Won

// After the last level: the finale covers the win card where it stands.
namespace Finale {
inline constexpr UIPlace kCard = Won::kCard;
inline constexpr UIPlace kEmoji{kCentre, {0, 330}, {300, 300}};
inline constexpr UIPlace kTitle{kCentre, {0, 110}, {820, 110}};
inline constexpr UIPlace kWords{kCentre, {0, -40}, {760, 200}};
inline constexpr UIPlace kStar{kCentre, {-200, -250}, {130, 130}, true};
inline constexpr UIPlace kStars{kCentre, {70, -250}, {420, 110}};
}  // namespace Finale

// A teaching card, as the win card over a veil. Its example's cells, gaps, rings and hand path
// are given in card units from the example's centre.
namespace Card {
inline constexpr UIPlace kFrame = Won::kFrame;
inline constexpr UIPlace kPanel{kCentre, {0, 40}, {900, 1120}};
inline constexpr UIPlace kTitle{kCentre, {0, 480}, {800, 110}};
inline constexpr UIPlace kSentence{kCentre, {0, 290}, {780, 240}};
inline constexpr Vector2 kExampleCentre{0, -60};
inline constexpr float kExampleCell = 180;
inline constexpr Vector2 kGap{130, 130};
inline constexpr Vector2 kRing{190, 190};
inline constexpr UIPlace kHand{kCentre, {0, 0}, {220, 220}};
inline constexpr UIPlace kTap{kCentre, {0, -420}, {600, 90}};
}  // namespace Card

}  // namespace LevelPlaces
