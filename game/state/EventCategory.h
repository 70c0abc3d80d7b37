#pragma once

namespace Game::Scripts::Managers {

// The analytics categories of gameplay events.
enum class EventCategory { Factory = 0, Cafe = 1, Global = 2, Shop = 3, Notification = 5, DFactory = 6, DCafe = 7 };

}  // namespace Game::Scripts::Managers
