#pragma once
// Where each element of a level's HUD sits, in fractions of the screen (x to the right, y up). The
// HUD is built by several screens on canvases of their own; they all take their places from here,
// so no two elements that can show at once are placed on one spot.
//
//   top band      settings button            wallet counters
//   second row    shop     level line        map
//                          level bar
//   columns       skin                       staff
//                 "D"      tutorial banner   shake opener
//                 daily entry
//                 hire helper
#include "engine/core/Vector2.h"

namespace Game::Content::Ui::HudLayout {

struct Place {
    engine::Vector2 min, max;
};

constexpr Place kSettings{{0.02f, 0.935f}, {0.12f, 0.99f}};
constexpr Place kCounters{{0.4f, 0.94f}, {0.99f, 0.985f}};

constexpr Place kShop{{0.02f, 0.86f}, {0.18f, 0.91f}};
constexpr Place kLevelText{{0.3f, 0.865f}, {0.7f, 0.925f}};
constexpr Place kMap{{0.82f, 0.86f}, {0.98f, 0.91f}};
constexpr Place kLevelBar{{0.22f, 0.83f}, {0.78f, 0.86f}};

// The left column, top down.
constexpr Place kSkin{{0.02f, 0.805f}, {0.18f, 0.85f}};
constexpr Place kEditor{{0.02f, 0.75f}, {0.12f, 0.795f}};
constexpr Place kDailyEntry{{0.02f, 0.695f}, {0.18f, 0.74f}};
// Both rooms' hire-helper buttons: only one shows at a time.
constexpr Place kHireHelper{{0.02f, 0.6f}, {0.3f, 0.67f}};

// The right column, top down.
constexpr Place kStaff{{0.82f, 0.805f}, {0.98f, 0.85f}};
constexpr Place kShakeOpener{{0.82f, 0.75f}, {0.98f, 0.795f}};

// Between the columns, under the level bar: the step text wraps to two lines rather than reach
// the buttons beside it.
constexpr Place kTutorialBanner{{0.2f, 0.75f}, {0.8f, 0.82f}};

}  // namespace Game::Content::Ui::HudLayout
