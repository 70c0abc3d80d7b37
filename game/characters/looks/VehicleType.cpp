/*
 * Turns a vehicle kind into a fixed name; None has a name too, so an empty result means an
 * unlisted value.
 */
#include "game/characters/looks/VehicleType.h"

namespace Game::Scripts {

std::string_view VehicleTypeName(VehicleType type) {
    switch (type) {
        case VehicleType::Hoverboard:
            return "Hoverboard";
        case VehicleType::Thor:
            return "Thor";
        case VehicleType::None:
            return "None";
        case VehicleType::Boots:
            return "Boots";
    }
    return "";
}

}  // namespace Game::Scripts
