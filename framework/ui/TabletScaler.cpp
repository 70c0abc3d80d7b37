/*
 * Asks once, in Awake, whether screen size and dpi make the device a tablet, and if so applies
 * each change that is switched on. Otherwise the element keeps its authored layout.
 */
#include "framework/ui/TabletScaler.h"

#include "engine/platform/DeviceInfo.h"
#include "engine/platform/PlatformSystem.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "framework/core/app/DeviceTypeChecker.h"

namespace ZorvStudio {

bool TabletScaler::IsTablet() {
    ScreenMetrics metrics{engine::Screen::width(), engine::Screen::height(),
                          engine::PlatformSystem::Current().device().dpi()};
    return DeviceTypeChecker::IsTablet(metrics);
}

void TabletScaler::Awake() {
    if (!IsTablet()) return;
    // An element whose transform is not a RectTransform skips the move; the z of tabletPos is not
    // used.
    if (changePos)
        if (auto* rect = dynamic_cast<engine::RectTransform*>(transform()))
            rect->SetAnchoredPosition({tabletPos.x, tabletPos.y});
    if (changeScale) transform()->SetLocalScale(tabletScale);
    if (changePadding && verticalLayoutGroup) verticalLayoutGroup->padding().top = newPadding;
}

}  // namespace ZorvStudio
