#pragma once

namespace Game::Scripts::Stack {

// A factory road customer: a walking person or a car.
enum class CustomerType { Person = 0, Car = 1 };

}  // namespace Game::Scripts::Stack
