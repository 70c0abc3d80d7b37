#pragma once
#include <string_view>

namespace Game::Scripts::Managers {

// What happened to an offer or unlock; sent as the lower-cased member name.
enum class EventOutcome { Show = 0, Pass = 1, Skip = 2, Complete = 3, Fail = 4, Click = 5 };

// "show", "pass", ...; "" for a value outside the list.
std::string_view EventOutcomeName(EventOutcome outcome);

}  // namespace Game::Scripts::Managers
