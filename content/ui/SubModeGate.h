#pragma once
// The level's sub-mode gate as content builds it: the main item, the sub-modes that join it (the
// map, the costume preview, the motorbike ride), and the main screens that each of them hides
// while it is open.
namespace engine {
class Transform;
}

namespace Game::Scripts::Managers {
class ComplexItem;
class Level;
}  // namespace Game::Scripts::Managers

namespace Game::Content::Ui {

// The level's main item, made under `levelRoot` the first time it is asked for.
Scripts::Managers::ComplexItem& LevelGate(Scripts::Managers::Level& level, engine::Transform* levelRoot);
// Makes `item` one of the level's sub-modes, beside those already joined.
void JoinGate(Scripts::Managers::ComplexItem& item, Scripts::Managers::Level& level, engine::Transform* levelRoot);
// Hands the main item the level's main screens (the HUD, its buttons and counters, the tutorial's
// banner, the hire helpers): call it once they are all built.
void LinkMainScreens(Scripts::Managers::Level& level, engine::Transform* levelRoot);

}  // namespace Game::Content::Ui
