#pragma once
// Put in a custom level's scene by its slot: passes the level's win or loss to what the level's
// origin keeps of it (the daily streak and stars, the endless run's rating), and the undo of a
// losing merge as the loss taken back.
#include <functional>

#include "content/CustomLevel.h"
#include "platform/core/Component.h"

class CustomLevelResults : public mt::Component {
public:
    std::function<void(CustomLevel::Result)> results;

    void Start() override;

private:
    bool _lost = false;  // a loss was passed on and no undo has taken it back yet
};
