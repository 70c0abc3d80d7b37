#pragma once
#include <vector>

namespace Game::Scripts {

class IPlate;

// The seats of one table that pay together.
class IChairGroup {
public:
    virtual ~IChairGroup() = default;
    // Called by a customer when it has eaten its last pizza.
    virtual void CheckIsEveryoneFull() = 0;
    // The group's seats in order; none from a group that does not list them.
    virtual std::vector<IPlate*> Plates() const = 0;
};

}  // namespace Game::Scripts
