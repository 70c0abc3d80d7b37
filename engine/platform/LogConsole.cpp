/*
 * Records each pop-up switch request, then keeps the latest value.
 */
#include "engine/platform/LogConsole.h"

namespace engine {

void LogConsole::SetPopupEnabled(bool enabled) {
    _calls.Add("SetPopupEnabled", {{"enabled", enabled}});
    _popupEnabled = enabled;
}

}  // namespace engine
