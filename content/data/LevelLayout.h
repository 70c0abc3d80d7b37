#pragma once
// Where the level puts what: one entry per placed prefab, read from content/levels/.
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/data/LevelTutorial.h"
#include "content/data/RideLevels.h"
#include "engine/core/Vector3.h"

namespace Game::Content {

// A pizza machine's line: its lengths by bought worker buildings, carriers and stations.
struct MachineLine {
    std::vector<float> lengths;  // belt length while 0, 1, 2... worker buildings are bought
    std::vector<float> ends;     // where the path ends then, along the belt
    int carriers = 0;
    float speed = 0.0f;           // metres a second along the path
    float tutorialSpeed = 0.0f;   // the first machine's speed until the tutorial is done
    std::vector<float> stations;  // topping stations' distances along the path, base sauce first
};

// A customer road: its path, where customers stop to be served and where they walk out.
struct RoadPath {
    std::vector<engine::Vector3> points;
    int stop = 0;            // the serving point's index in `points`
    engine::Vector3 exit;    // where served customers walk off the level
    engine::Vector3 pile;    // where their payments land for the chef to collect
    std::string counter;     // the placement whose pizzas the customers take
    float spawnTime = 0.0f;  // seconds between customers
    float speed = 0.0f;      // customers' walking speed
};

// How the level's camera frames the play: an orthographic view pitched down, following an object,
// kept where the ground fills the picture.
struct CameraView {
    std::string follow;              // the object followed, by name
    float orthographicSize = 10.0f;  // half the picture's height, in metres
    float distance = 40.0f;          // from the point looked at, back along the view
    engine::Vector3 groundMin;       // the drawn ground's corners (x and z); the view stays inside them
    engine::Vector3 groundMax;
};

// The border between two rooms: leaving it puts the player in the room whose target is nearer.
struct RoomLink {
    std::string main;  // the room type on the near side ("Factory")
    engine::Vector3 mainTarget;
    std::string next;  // the room type beyond it ("Cafe")
    engine::Vector3 nextTarget;
};

// A reward manager's points in one room: where offers may stand there.
struct RewardPointSpot {
    int index = 1;  // the point's analytics number
    engine::Vector3 position;
};
struct RewardPointRoom {
    std::string room;            // "Factory", "Cafe", "DFactory" or "DCafe"
    std::string area = "Pizza";  // the game area the points lie in: "Pizza" or "Donut"
    bool active = true;          // off while the room is not built
    std::vector<RewardPointSpot> points;
};

// The developer cheats' links: where the café jump lands, the café's building and the buildings
// the cheat offers, by object name.
struct HackLinks {
    engine::Vector3 jumpPoint;
    std::string cafe;
    std::vector<std::string> debugBuildings;
};

struct Placement {
    std::string name;    // the scene object's name, which the bot and the links look up
    std::string prefab;  // the recipe in content/prefabs/
    engine::Vector3 position;
    float rotation = 0.0f;                   // degrees about the vertical
    float pitch = 0.0f;                      // degrees down, for cameras
    std::string catalogueId;                 // the building or character record, when the prefab has one
    engine::Vector3 size;                    // extent of floors and zones
    int capacity = 0;                        // storage capacity, when the prefab holds items
    int amount = 0;                          // money in a pile
    int count = 0;                           // pieces (notes of a pile)
    bool available = false;                  // a building offered from the start
    bool unlocked = false;                   // a building owned from the start
    std::vector<std::string> next;           // buildings offered once this one is bought
    std::vector<std::string> workers;        // a machine's worker buildings, in the order they are sold
    std::string hire;                        // the worker record a hire zone brings in
    std::vector<std::string> storages;       // the storages (by object name) the hired staff serve
    std::optional<engine::Vector3> upgrade;  // where a building's level-up pad lies, when it has one
    bool locked = false;                     // the building shows its "UNLOCK" marker while the one before is for sale
    int saucer = 0;                          // a sauce chef's station on its machine's line (1, 2...); 0 for none
    int seats = 0;                           // a café table's seats
    std::vector<engine::Vector3> branches;   // a café's waiting seats, each at the end of a queue branch
    std::optional<RoomLink> room;            // a room border's two sides
    std::string area;                        // the work area whose registry takes the placement's storages ("Room2")
    std::optional<MachineLine> line;
    std::optional<RoadPath> road;
    std::optional<CameraView> view;            // a camera's framing
    std::vector<RewardPointRoom> pointGroups;  // a reward manager's points, room by room
    std::optional<HackLinks> hack;             // the developer cheats' links
    std::vector<std::string> levels;           // buildings whose purchase raises an offer to level 2, 3...
    std::vector<RideLevel> rideLevels;         // the motorbike ride's scene levels, in order
};

// A physics layer the level names: the player's, the workers' and the motorbike-level items'.
struct NamedLayer {
    std::string name;
    int index = 0;
};

// The names of the objects a placement's recipe makes besides its own ("DoughTableOutput").
using ChildNames = std::function<std::vector<std::string>(const Placement&)>;

struct LevelLayout {
    std::string scene;
    std::vector<NamedLayer> layers;  // player, workers, motorbike-level items, in that order
    std::vector<Placement> placements;
    std::optional<LevelTutorial> tutorial;  // the level's tutorial, when it has one

    const Placement* Find(const std::string& name) const;

    // The layout, or nothing with one error line logged (naming the file and the field). Links to
    // placements are checked here; links that may also name what a recipe makes (`storages`, the
    // tutorial's targets) are checked against `children` too, and only when it is given.
    static std::optional<LevelLayout> Load(const std::string& file, std::string* error = nullptr,
                                           const ChildNames& children = {});
};

}  // namespace Game::Content
