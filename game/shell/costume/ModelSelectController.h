#pragma once
// The costume popup: a sub-mode opened by the skin button in which a preview of the chef turns
// in a perspective view and the costume buttons try costumes on it. Owned costumes are worn when
// the popup closes; Stickman is only previewed, and closing after it puts the chef back in the
// Chef costume. Opening and closing pass behind a full-screen blink; the joystick is off while
// the popup shows.
#include <optional>
#include <string>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/rendering/Sprite.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/routines/Routine.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "framework/ui/FadeScreen.h"
#include "framework/ui/Popup.h"
#include "game/characters/IModelSelectController.h"
#include "game/characters/looks/ModelType.h"
#include "game/characters/player/FakePlayerController.h"
#include "game/characters/player/PlayerBrain.h"
#include "game/shell/costume/ModelChangeItem.h"
#include "game/state/analytics/EventOutcome.h"
#include "game/state/managers/ComplexItem.h"

namespace Game::Scripts {

struct CharacterSpriteGroup {
    ModelType modelType = ModelType::Chef;
    engine::Sprite sprite;
};

class ModelSelectController : public engine::MonoBehaviour, public IModelSelectController {
public:
    static constexpr int kRotateTweenId = 12;

    std::string id = "skin_button";
    float rotateDuration = 3.0f;
    float fadeDelay = 0.0f;
    engine::Ref<ZorvStudio::FadeScreen> fadeScreen;
    engine::Ref<ZorvStudio::Popup> popup;
    engine::Ref<engine::Image> popupImage;
    engine::Ref<engine::Button> closeButton;
    engine::Ref<engine::Button> modelPopupButton;
    engine::Ref<engine::GameObject> markObject;
    engine::Ref<Managers::ComplexItem> complexItem;
    engine::Ref<engine::RectTransform> contentRect;
    engine::Ref<engine::ScrollRect> scrollRect;
    std::vector<engine::Ref<ModelChangeItem>> modelChangeItems;
    std::vector<CharacterSpriteGroup> characterSpriteGroups;

    void Start() override;
    void LateUpdate() override { CheckContentAnchor(); }
    void OnDestroy() override;

    void OnPopupButtonClicked();
    void PopupCloseButtonTapped() { OnClose(); }
    void OnButtonClicked(ModelChangeItem* modelChangeItem);
    void CheckBoughtCharacters(bool useCustom);
    void SetSprite() override;
    void SetModelPopupInteractable(bool state) override;
    void OnCharacterAnimationEnded() override;
    // The shop closed over the popup: the previewed costume counts as current.
    void OnBackFromShop();
    // The analytics event of the current room, priced "Other".
    void SendEvent(const std::string& id1, const std::string& unlock, std::optional<int> value,
                   std::optional<Managers::EventOutcome> outcome);

    bool isShowing() const { return _isShowing; }
    bool changeBlock() const { return _changeBlock; }
    ModelType currentModel() const { return _currentModel; }

private:
    void ToggleState();
    void OnAnyShow();
    void OnClose();
    engine::Routine SetActiveWithDelay(bool state);
    void SetPlayerTween(bool state);
    void CheckContentAnchor();
    void BindButtons();

    engine::Ref<FakePlayerController> _fakePlayerController;
    engine::Ref<ModelChangeItem> _lastClickedItem;
    engine::Ref<PlayerBrain> _playerBrain;
    ModelType _currentModel = ModelType::Chef;
    bool _isShowing = false;
    bool _isEventSent = false;
    bool _isLockedClicked = false;
    bool _isMarkShowed = false;
    bool _changeBlock = false;
    bool _canSet = false;
    bool _enableScrollNextFrame = false;
    bool _wasOrthographic = true;
    float _timer = 0.0f;
};

}  // namespace Game::Scripts
