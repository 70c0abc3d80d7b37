#pragma once
// The testers' developer panel in "GameUI": levels, the tester switches, the cheats, the
// customer roads' drinks, the install id and the tuning values. Asleep until a tester opens it
// from the HUD's editor button.
namespace Game::Scripts {
class MenuManager;
class EditorPanel;
}  // namespace Game::Scripts

namespace Game::Content::Ui {

// Builds the panel and links it to the menu manager both ways.
Game::Scripts::EditorPanel* BuildDeveloperPanel(Game::Scripts::MenuManager* menu);

}  // namespace Game::Content::Ui
