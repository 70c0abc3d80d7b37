#pragma once
// A button whose images take their sprites from one of several sprite sets.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/rendering/Sprite.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextMeshProUGUI.h"

namespace ZorvStudio {

struct SpriteGroup {
    std::vector<engine::Sprite> sprites;
};

class ButtonChanger : public engine::Behaviour {
public:
    engine::Ref<engine::Button> button;
    engine::Ref<engine::TextMeshProUGUI> text;
    std::vector<engine::Ref<engine::Image>> images;
    std::vector<SpriteGroup> buttonGroups;

    // Image k takes sprite k of group i; images past the group's sprites keep theirs.
    void SetImageIndex(int i);
    void SetText(const std::string& value);
};

}  // namespace ZorvStudio
