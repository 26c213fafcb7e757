#pragma once
// Put in a custom level's scene by its slot: passes the level's win or loss to what the level's
// origin keeps of it (the daily streak and stars, the endless run's rating).
#include <functional>

#include "platform/core/Component.h"

class CustomLevelResults : public mt::Component {
public:
    std::function<void(bool won)> results;

    void Start() override;
};
