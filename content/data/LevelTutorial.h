#pragma once
// What the level's tutorial points at and says, read from the level file's "tutorial" block: the
// step texts, the objects each hint leads to (placements or the parts their recipes make, by name)
// and the objects each camera tour shows.
#include <string>
#include <utility>
#include <vector>

#include "engine/storage/Json.h"

namespace Game::Content {

class DataReader;

struct LevelTutorial {
    struct Targets {
        std::string camera;           // the level camera the tutorial's rigs copy their lens from
        std::string moneyPile;        // step one: the starting pile
        std::string firstBuyZone;     // step two: the first building's buy zone
        std::string machineInput;     // step three: where the dough goes
        std::string checkoutCounter;  // "SERVE THE PIZZA": where the first pizza goes
        std::string customerShelf;    // the storage the first customer takes from
        std::string machine;          // the first machine (its line runs at the tutorial's speed)
        std::string machineOutput;    // the café hint: where a pizza is taken
        std::string firstTable;       // the café hint: the table it goes to
        std::string firstTableInput;  // ... and that table's storage, whose first pizza ends the hint
        std::string staffMarker;      // popped in before the staff tour
    };
    struct Tours {
        std::vector<std::string> cafeOpening;
        std::vector<std::string> staff;
        std::vector<std::string> firstLoopDone;
        std::vector<std::string> drinks;
    };

    std::vector<std::string> steps;  // entry k shows for step k + 1
    Targets targets;
    Tours tours;

    // Every object name the block refers to, each after the field that names it.
    std::vector<std::pair<std::string, std::string>> References() const;

    // The block at `path`; a fault goes to the reader.
    static LevelTutorial Read(DataReader& reader, const engine::Json& block, const std::string& path);
};

}  // namespace Game::Content
