#pragma once
// Plays the merge: each path cell's ball slides into the next one and its cell leaves the board,
// until the last cell takes the next id; then the rules decide how the level goes on.
#include <span>
#include <vector>

#include "platform/core/Component.h"
#include "platform/core/Math.h"

class PlaceHolderProperties;

class AnimationManager : public mt::Component {
public:
    // Scene settings.
    float durationOfEachBallTween = 0.5f;
    // When above 0, the longest the whole merge may take from its start: a long path's slides
    // share that time evenly instead of each taking durationOfEachBallTween.
    float maxDuration = 0;
    float durationShake = 0;
    float strength = 0;
    int shakeVibtro = 0;
    float durationPunch = 0;
    mt::Vector3 _punch{0, 20, 0};
    int _punchVibtro = 10;
    // The models' start scenes beside the merge: a cell's model plays its last start when its
    // ball leaves, and the merged cell's model its first start when the merge ends. They change
    // none of the merge's timings, events, sounds or haptics.
    bool playModelScenes = true;

    void Awake() override;

    // The path in drawing order, at least two cells; copied, since the path may change meanwhile.
    void StartAnimationForBalls(std::span<PlaceHolderProperties* const> orderOfPlaceHolders);

private:
    mt::Routine WaitForEachTweenAndAnimate();
    // The next slide's length with `slidesLeft` slides to go, the merge begun at `startedAt`.
    float SlideDuration(size_t slidesLeft, double startedAt) const;

    std::vector<PlaceHolderProperties*> _orderOfPlaceHolders;
};
