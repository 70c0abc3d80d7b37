/*
 * Works out, from a placement alone, the names of the child objects its recipe will create,
 * without building anything. Each name is the placement's name with a suffix. A table gives the
 * suffixes a recipe has regardless of its settings, and RecipeChildren adds those that depend on
 * the placement's flags and counts. The placement's own name is not in the result.
 */
#include "content/prefabs/RecipeChildren.h"

#include <initializer_list>
#include <map>
#include <string_view>

namespace Game::Content::Prefabs {

namespace {

// The named parts each recipe hangs under the placement's name; looks and pooled items are left
// out, as nothing links to them. Keep in step with the recipes (a boot test checks every one).
const std::map<std::string, std::vector<std::string_view>, std::less<>>& Parts() {
    // Built on the first call and shared afterwards. The views stay valid because they point at
    // string literals.
    static const std::map<std::string, std::vector<std::string_view>, std::less<>> parts = {
        {"DoughTable", {"Spawn", "Output", "WorkerPoint", "Table"}},
        {"Checkout", {"Open", "Pizzas", "Drinks", "CustomerSide", "Counter"}},
        {"PizzaMachine",
         {"Line", "LineBelt", "LineRide", "LineRideMarker", "LineRideSeat", "Path", "Start", "End", "ZonePoint",
          "Input", "Output"}},
        {"MachineWorker", {"Chef", "SlapHand"}},
        {"WorkerHire", {"Area"}},
        {"Cafe", {"CustomerManager", "Unlocker", "Door", "Entrance", "EntranceSolid", "EntranceFrame"}},
        {"CustomerRoad", {"Customers", "Exit", "Path", "Money"}},
        {"CarRoad", {"Path", "Money"}},
        {"StaffZone", {"Marker"}},
        {"FadingWall", {"Solid"}},
        {"Wall", {"Solid"}},
        {"RoomBorder", {"Main", "Next"}},
        {"CafeTable", {"Open", "Input", "MoneyArea"}},
        {"CafeWindow", {"Pizzas"}},
        {"DrinkMachine", {"Open", "Spawn", "Output", "CustomerPoint", "Money"}},
        {"CourierDock", {"Open", "Money", "Route"}},
        {"CafeDrinks", {"Open", "Point", "MoneyArea"}},
    };
    return parts;
}

// The recipes that stand on a building root, with its buy zone and markers.
bool IsBuilding(std::string_view prefab) {
    // A recipe built on a building root has to be listed here as well as in the table, or its buy
    // zone and marker names are left out.
    for (std::string_view building : {"DoughTable", "Checkout", "PizzaMachine", "MachineWorker", "WorkerHire", "Cafe",
                                      "CafeTable", "DrinkMachine", "CourierDock", "CafeDrinks"})
        if (prefab == building) return true;
    return false;
}

}  // namespace

std::vector<std::string> RecipeChildren(const Placement& p) {
    std::vector<std::string> names;
    // A DoughTable placed as "Dough1" yields "Dough1Buy", then "Dough1Spawn", "Dough1Output" and
    // so on.
    auto add = [&](std::string_view part) { names.push_back(p.name + std::string(part)); };
    // The suffix runs from `first` to `first + count - 1`; a count of zero adds nothing.
    auto numbered = [&](std::string_view part, int count, int first) {
        for (int i = 0; i < count; ++i) add(std::string(part) + std::to_string(first + i));
    };
    if (IsBuilding(p.prefab)) {
        add("Buy");
        if (p.upgrade) add("Upgrade");
        if (p.locked) add("Locked");
    }
    // A prefab without an entry, such as "Floor", is no error: it simply adds no names here.
    if (auto it = Parts().find(p.prefab); it != Parts().end())
        for (std::string_view part : it->second) add(part);
    if (p.prefab == "PizzaMachine" && p.line) numbered("LineCarrier", p.line->carriers, 0);
    // Two branches give "Branch1", "Branch2", "WaitingSeat1" and "WaitingSeat2"; with none, this
    // whole group is absent.
    if (p.prefab == "Cafe" && !p.branches.empty()) {
        for (std::string_view part :
             {"Spawn", "Exit", "LookDirection", "Customers", "QueuePath", "WaitingSeats", "ReceptionDesk"})
            add(part);
        numbered("Branch", static_cast<int>(p.branches.size()), 1);
        numbered("WaitingSeat", static_cast<int>(p.branches.size()), 1);
    }
    if (p.prefab == "CafeTable") {
        numbered("Seat", p.seats, 1);
        numbered("Plate", p.seats, 1);
        numbered("Drink", p.seats, 1);
    }
    // Shelves count from 0, so "Shelf0" to "Shelf2", unlike the seats and branches, which start at
    // 1.
    if (p.prefab == "DrinkMachine") numbered("Shelf", 3, 0);
    return names;
}

}  // namespace Game::Content::Prefabs
