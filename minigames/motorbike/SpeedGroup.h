#pragma once

namespace Game::Scripts {

// A row of the mini producer's drop table: up to `amount` missing pizzas drop in `duration` seconds.
struct SpeedGroup {
    int amount = 0;
    float duration = 0.0f;
};

}  // namespace Game::Scripts
