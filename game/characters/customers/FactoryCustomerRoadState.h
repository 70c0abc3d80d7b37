/*
 * The stages of a road customer's visit; CustomerStacker starts at Pizza.
 */
#pragma once

namespace Game::Scripts {

enum class FactoryCustomerRoadState { Pizza = 0, Drink = 1, Exit = 2, Disabled = 3 };

}  // namespace Game::Scripts
