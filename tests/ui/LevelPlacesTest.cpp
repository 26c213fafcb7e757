// The places of the level's interface against the room the board's camera keeps clear for it:
// what stays up in play (and on failure, over the board) lies within the top or the bottom bar
// of the portrait reference, at the largest its pulse draws it, and on the screen.
#include <gtest/gtest.h>

#include "platform/ui/RectTransform.h"
#include "ui/LevelPlaces.h"

namespace {

using namespace LevelPlaces;

// An element's rectangle on the reference screen (origin bottom left), grown about its pivot.
mt::Rect OnReference(const UIPlace& at, float grown = 1) {
    const mt::Vector2 pivot = at.centred ? kCentre : at.anchor;
    const mt::Vector2 screen{kReferenceWidth, kReferenceHeight};
    const mt::Vector2 origin = at.anchor * screen + at.position;
    const mt::Vector2 size = at.size * grown;
    return {origin - pivot * size, origin + (mt::Vector2(1) - pivot) * size};
}

struct Case {
    const char* name;
    UIPlace place;
    float grown;
    bool top;  // in the top bar, else the bottom one
};

TEST(LevelPlaces, WhatStaysUpInPlayKeepsToTheBars) {
    const UIPlace skipShown{Play::kSkipWaiting.anchor, Play::kSkipShown, Play::kSkipWaiting.size, true};
    const Case cases[] = {
        {"level label", Play::kLevelLabel, 1, true},
        {"restart", Play::kRestart, 1, true},
        {"map", Play::kMap, 1, true},
        {"skip, slid in", skipShown, 1, true},
        {"praise", Play::kPraise, 1, true},
        {"first hand's words", Hands::kFirstHandWords, 1, true},
        {"sound", TopBar::kSound, 1, true},
        {"music", TopBar::kMusic, 1, true},
        {"sad face", Failed::kSadEmoji, 1, true},
        {"restart on failure", Failed::kRestart, 1, true},
        {"skip on failure", Failed::kSkip, 1, true},
        {"undo on failure", Failed::kUndo, 1, true},
        {"connect panel at its pulse", Play::kConnectPanel, 1.2f, false},
        {"undo", Play::kUndo, 1, false},
        {"hint", Play::kHint, 1, false},
        {"collect all", Failed::kCollectAll, 1, false},
        {"dead end", Failed::kDeadEnd, 1, false},
    };
    for (const Case& c : cases) {
        const mt::Rect r = OnReference(c.place, c.grown);
        EXPECT_GE(r.min.x, 0) << c.name;
        EXPECT_LE(r.max.x, kReferenceWidth) << c.name;
        if (c.top) {
            EXPECT_LE(r.max.y, kReferenceHeight) << c.name;
            EXPECT_GE(r.min.y, kReferenceHeight - kTopBarHeight) << c.name << " reaches into the board's room";
        } else {
            EXPECT_GE(r.min.y, 0) << c.name;
            EXPECT_LE(r.max.y, kBottomBarHeight) << c.name << " reaches into the board's room";
        }
    }
}

// The skip button waits wholly above the screen until it slides in.
TEST(LevelPlaces, TheSkipButtonWaitsOffScreen) {
    EXPECT_GE(OnReference(Play::kSkipWaiting).min.y, kReferenceHeight);
}

}  // namespace
