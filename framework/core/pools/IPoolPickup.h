#pragma once
// The ground pickup that MyPooling holds per currency. The game's pickup item implements it on the
// root of its template; the currency is an opaque key to the pool (the catalogue id of the
// currency, such as "money").
#include <string>

namespace ZorvStudio {

using PickupCurrency = std::string;

class IPoolPickup {
public:
    virtual ~IPoolPickup() = default;
    virtual PickupCurrency pickupCurrency() const = 0;
};

}  // namespace ZorvStudio
