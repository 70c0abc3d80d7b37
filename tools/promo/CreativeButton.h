#pragma once
// A fake upgrade button of the recording set: it costs money, steps through its upgrades and
// ends at "MAX". It changes nothing in the game; it is there to be tapped on camera.
#include <vector>

#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "game/state/managers/CreativeUISettings.h"

namespace Game::Scripts {

class CreativeManager;

struct ImagePair {
    engine::Ref<engine::Image> image;
    engine::Sprite spriteEnable;
    engine::Sprite spriteDisable;
};

class CreativeButton : public engine::MonoBehaviour {
public:
    static constexpr int kClickTweenId = 6;

    Managers::CreativeButtonType creativeButtonType = Managers::CreativeButtonType::Type1;
    engine::Ref<engine::Button> button;
    engine::Ref<engine::Transform> scaleMainTransform;
    engine::Ref<engine::Transform> scalePunchTransform;
    engine::Ref<engine::GameObject> currencyIconParent;
    engine::Ref<engine::TextMeshProUGUI> topText, costText;
    std::vector<ImagePair> imagePairs;
    std::vector<engine::Ref<engine::GameObject>> moneyObjects;  // one icon per currency type
    bool isDisabled = false;

    // A disabled button or one without upgrades is hidden and never listens.
    void Init(CreativeManager* manager, const Managers::CreativeButtonData* data);
    void UpdateValues();
    void OnButtonClick();
    void PlayClickAnimation();
    void OnClickSuccess();
    bool IsMax() const;
    void SetInteractable(bool state);
    void UpdateCreativeVisuals();

    void OnDestroy() override;

    int index() const { return _index; }
    int cost() const { return _cost; }

private:
    Managers::CreativeButtonData _data;
    engine::Ref<CreativeManager> _manager;
    int _index = 0;
    int _cost = 0;
    bool _isListening = false;
};

}  // namespace Game::Scripts
