#pragma once
// A costume button's state: owned or not, clickable or not.
namespace Game::Scripts {

enum class ModelChangeItemState {
    LockedAvailable = 0,    // not owned, clickable
    LockedDisabled = 1,     // not owned, not clickable
    UnlockedAvailable = 2,  // owned, clickable
    UnlockedDisabled = 3,   // owned, the one worn or previewed
};

}  // namespace Game::Scripts
