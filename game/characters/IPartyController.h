#pragma once

namespace engine {
class Transform;
}  // namespace engine

namespace Game::Scripts {

class IChairGroup;
class RoomCustomerBrain;

// The party offer as its guests and the birthday customer see it.
class IPartyController {
public:
    virtual ~IPartyController() = default;
    virtual bool isStarted() const = 0;
    // The party table's seats; null when none.
    virtual IChairGroup* chairGroup() const = 0;
    // The customer whose birthday it is; null when the party has none.
    virtual RoomCustomerBrain* birthdayCustomer() const = 0;
    // Where the birthday customer waits between parties, and where it looks there.
    virtual engine::Transform* container() const = 0;
    virtual engine::Transform* lookDirection() const = 0;
    // A guest reached its seat, or the birthday customer the cake.
    virtual void OnPartyPersonReached() = 0;
    // After `delay` seconds the party's inputs close.
    virtual void OnPreReset(float delay) = 0;
    // The party is over and its offer counts down again.
    virtual void OnReset() = 0;
};

}  // namespace Game::Scripts
