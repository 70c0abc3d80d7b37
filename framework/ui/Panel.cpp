/*
 * Links a panel to its direct neighbours in the transform tree and shows or hides it by switching
 * its object.
 */
#include "framework/ui/Panel.h"

#include "engine/core/GameObject.h"

namespace ZorvStudio {

void Panel::Start() {
    children.clear();
    for (engine::Transform* child : transform()->children())
        if (Panel* panel = child->gameObject()->GetComponent<Panel>()) children.emplace_back(panel);
    // Only one level up is searched, so parent may be null.
    engine::Transform* up = transform()->parent();
    parent = up ? up->gameObject()->GetComponent<Panel>() : nullptr;
}

void Panel::Display() { gameObject()->SetActive(true); }

void Panel::Hide() { gameObject()->SetActive(false); }

}  // namespace ZorvStudio
