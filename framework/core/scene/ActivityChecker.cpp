#include "framework/core/scene/ActivityChecker.h"

namespace ZorvStudio {

void ActivityChecker::LateUpdate() {
    engine::GameObject* shown = itself.Get();
    engine::GameObject* followed = dependency.Get();
    if (!shown || !followed) return;
    // Without an image the dependency counts as opaque.
    engine::Image* image = dependencyImage.Get();
    bool faded = image && image->color().a < offset;
    shown->SetActive(!followed->activeInHierarchy() || faded);
}

}  // namespace ZorvStudio
