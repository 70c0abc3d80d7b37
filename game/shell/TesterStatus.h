/*
 * Result of the tester check; None also covers an unlinked panel.
 */
#pragma once

namespace Game::Scripts {

enum class TesterStatus { None = 0, Permitted = 1, NotPermitted = 2 };

}  // namespace Game::Scripts
