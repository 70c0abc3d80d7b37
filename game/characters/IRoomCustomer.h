#pragma once

namespace Game::Scripts {

// A seated café customer as its seat sees it (the room customer's brain implements it).
class IRoomCustomer {
public:
    virtual ~IRoomCustomer() = default;
    // Eats the pizza that landed on its plate, worth `value`.
    virtual void StartEatingRoutine(int value) = 0;
    // The group's meal is over: it stands up and leaves.
    virtual void PizzaEatDone() = 0;
    virtual void DrinkRemove() = 0;
    virtual bool isVip() const = 0;
};

}  // namespace Game::Scripts
