/*
 * Turns a costume into a fixed name; the returned views point at string literals, so they stay
 * valid for the program's whole run.
 */
#include "game/characters/looks/ModelType.h"

namespace Game::Scripts {

std::string_view ModelTypeName(ModelType type) {
    switch (type) {
        case ModelType::Chef:
            return "Chef";
        case ModelType::Alien:
            return "Alien";
        case ModelType::Woman:
            return "Woman";
        case ModelType::Stickman:
            return "Stickman";
        case ModelType::Witch:
            return "Witch";
    }
    return "";
}

}  // namespace Game::Scripts
