#pragma once
// Shows the factory and cafe walls of the saved expansion step.
#include <string_view>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "game/state/catalogue/RoomType.h"

namespace Game::Scripts {

class WallSave : public engine::Behaviour {
public:
    static constexpr std::string_view DefaultWallIndex = "WallIndex";
    static constexpr std::string_view RoomWallIndex = "RoomWallIndex";

    struct ListedWalls {
        std::vector<engine::Ref<engine::GameObject>> myWall;    // the wall standing at this step
        std::vector<engine::Ref<engine::GameObject>> sideWall;  // side walls that stay from this step on
    };

    std::vector<ListedWalls> walls;
    std::vector<ListedWalls> roomWalls;
    engine::Event<> onRoomWallUnlocked;
    engine::Event<> onFactoryWallUnlocked;

    // Every wall of both lists as far as the room type reaches; a room type without walls throws
    // std::out_of_range naming "rt".
    void OpenWalls(Managers::RoomType rt);
    void InitWalls();
    void LoadWalls();
    // Saves wallIndex when the saved one is below it; true when the saved one had reached it.
    bool GetWallValue(int wallIndex, int saveIndex, std::string_view key);
    int GetRoomWallIndex() const;
    // Bound in the scene; they do nothing.
    void OpenWall(int) {}
    void OpenRoomWall(int) {}

private:
    void LoadWall(std::string_view key, std::vector<ListedWalls>& list, int openIndex = 0);
};

}  // namespace Game::Scripts
