/*
 * Lists the graphic with the interface system while it is enabled and takes it off when disabled;
 * the hit test finds graphics through that system's nodes.
 */
#include "engine/ui/Graphic.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiSystem.h"

namespace engine {

RectTransform* Graphic::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Canvas* Graphic::canvas() const { return Canvas::Containing(*transform()); }

void Graphic::Awake() {
    if (!rectTransform())
        Log::Error(StrCat("Graphic on '", name(),
                          "' has no RectTransform, so it is never hit; create its object with "
                          "GameObject::CreateWith<RectTransform>."));
}

void Graphic::OnEnable() { UiSystem::Get().AddNode(*this); }

void Graphic::OnDisable() {
    // A null from Find means there is no system to leave, so nothing is done.
    if (UiSystem* ui = UiSystem::Find()) ui->RemoveNode(*this);
}

}  // namespace engine
