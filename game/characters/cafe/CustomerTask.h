#pragma once
// What a café customer does when it reaches where it is walking to.

namespace Game::Scripts {

enum class CustomerTask { None = 0, Drink = 1, Plate = 2, Cake = 3, RewardZone = 4, PartyEnd = 5, End = 6 };

}  // namespace Game::Scripts
