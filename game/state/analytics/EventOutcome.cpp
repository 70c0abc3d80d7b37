/*
 * Gives each event outcome the lower-case word used as the result part of event names; a value
 * outside the list gives an empty word, which the name builders treat as no result.
 */
#include "game/state/analytics/EventOutcome.h"

namespace Game::Scripts::Managers {

std::string_view EventOutcomeName(EventOutcome outcome) {
    switch (outcome) {
        case EventOutcome::Show:
            return "show";
        case EventOutcome::Pass:
            return "pass";
        case EventOutcome::Skip:
            return "skip";
        case EventOutcome::Complete:
            return "complete";
        case EventOutcome::Fail:
            return "fail";
        case EventOutcome::Click:
            return "click";
    }
    return "";
}

}  // namespace Game::Scripts::Managers
