/*
 * Builds the motorbike mini game's interface and connects it to the level. The small builders each
 * return a finished component, and BuildMotorbikeScreens stores these on the MotorMiniGameManager,
 * which is the hub the screens share. The ride controls get their own disabled canvas, the payment
 * and claim popups share a second one, and the request label floats in the world. The last part
 * hands the manager to the level, the building progress and the shop openers. Without both a
 * manager and a Level nothing is built.
 */
#include "content/ui/MotorbikeScreens.h"

#include <string>
#include <vector>

#include "content/ui/GameUi.h"
#include "content/ui/SubModeGate.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiPalette.h"
#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/ui/Canvas.h"
#include "game/rewards/manager/RewardManager.h"
#include "game/shell/input/TapController.h"
#include "game/shell/progress/BuildingManager.h"
#include "game/shell/shop/ShopOpener.h"
#include "game/shell/visibility/RaycastController.h"
#include "game/state/managers/Level.h"
#include "minigames/motorbike/MotorClaimPanel.h"
#include "minigames/motorbike/MotorMiniGameManager.h"
#include "minigames/motorbike/PizzaCurrencyGroupController.h"
#include "minigames/motorbike/PizzaProducerPopup.h"

namespace Game::Content::Ui {

namespace {

using namespace Game::Scripts;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using CostType = ZorvStudio::ArcadeIdleSystem::CostType;
using CurrencyType = ZorvStudio::ArcadeIdleSystem::CurrencyType;

using namespace Palette::Motorbike;
// Canvas orders count down from the panels: popups at minus one, the map at minus two, the ride at
// minus three. The popups therefore lie above the map and the ride below it.
constexpr int kRideCanvasOrder = kPanelCanvasOrder - 3;
constexpr int kPopupCanvasOrder = kPanelCanvasOrder - 1;

engine::Canvas* CanvasOf(engine::RectTransform* rect) { return rect->gameObject()->GetComponent<engine::Canvas>(); }

// A payment option: a button with its label, on the row.
Managers::CurrencyGroup* Option(const std::string& name, engine::Transform* row, Vector2 min, Vector2 max, Color color,
                                const std::string& text, CostType costType, CurrencyType currency) {
    // The CurrencyGroup sits on the button's own object, so showing or hiding that object handles
    // the whole option. The label is looked up among the children, inactive ones included.
    engine::Button* button = TapBox(name + "Button", row, min, max, color, text, 44.0f);
    auto* option = button->gameObject()->AddComponent<Managers::CurrencyGroup>();
    option->button = button;
    option->buttonImage = button->gameObject()->GetComponent<engine::Image>();
    option->costType = costType;
    option->currencyType = currency;
    option->text = button->gameObject()->GetComponentInChildren<engine::TextMeshProUGUI>(true);
    return option;
}

// Builds the payment popup with its root inactive, wires every field, then hides the box and
// activates the root. The component is then awake while the popup's content is shut.
PizzaProducerPopup* ProducerPopup(engine::Transform* canvas) {
    GameObject* root = Rect("MotorProducerPopup", canvas, Vector2::zero, Vector2::one)->gameObject();
    root->SetActive(false);
    auto* popup = root->AddComponent<PizzaProducerPopup>();
    popup->overlay = Box("MotorProducerOverlay", root->transform(), Vector2::zero, Vector2::one, Color(0, 0, 0, 0));
    // The overlay spans the screen on a root that is left active, so as a raycast target it would
    // swallow taps even while the box is hidden.
    popup->overlay->SetRaycastTarget(false);
    engine::Image* box = Box("MotorProducerBox", root->transform(), {0.1f, 0.32f}, {0.9f, 0.66f}, kPopupBack);
    popup->popupContent = static_cast<engine::RectTransform*>(box->transform());
    popup->titleText =
        Label("MotorProducerTitle", box->transform(), {0.05f, 0.8f}, {0.85f, 0.96f}, "PIZZAS FOR THE RIDE", 48.0f);
    popup->closeButton =
        TapBox("MotorProducerClose", box->transform(), {0.86f, 0.82f}, {0.98f, 0.97f}, kClose, "X", 44.0f);
    engine::Image* track = Box("MotorProducerTrack", box->transform(), {0.1f, 0.56f}, {0.9f, 0.72f}, kTrack);
    engine::Image* fill = Box("MotorProducerFill", track->transform(), Vector2::zero, Vector2::one, kFill);
    fill->SetType(engine::Image::Type::Filled);
    fill->SetFillMethod(engine::Image::FillMethod::Horizontal);
    // An empty bar matches the starting text of 0/1 drawn over it.
    fill->SetFillAmount(0.0f);
    popup->fillImage = fill;
    popup->timerText = Label("MotorProducerProgress", track->transform(), Vector2::zero, Vector2::one, "0/1", 44.0f);
    // The request line and the paid line occupy the same rectangle, so only one may show at a
    // time; the paid line starts hidden.
    popup->unreadyObject = {
        Label("MotorProducerAsk", box->transform(), {0.05f, 0.4f}, {0.95f, 0.54f}, "WATCH TO FILL THE STORAGE", 36.0f)
            ->gameObject()};
    GameObject* paid =
        Label("MotorProducerPaid", box->transform(), {0.05f, 0.4f}, {0.95f, 0.54f}, "PAID!", 40.0f)->gameObject();
    paid->SetActive(false);
    popup->readyObject = {paid};

    engine::RectTransform* row = Rect("MotorProducerRow", box->transform(), {0.05f, 0.06f}, {0.95f, 0.36f});
    // The controller sits on the row that holds both options, and it needs the two groups before
    // the root is activated.
    auto* options = row->gameObject()->AddComponent<PizzaCurrencyGroupController>();
    Managers::CurrencyGroup* ad = Option("MotorProducerAd", row, {0.02f, 0.05f}, {0.48f, 0.95f}, kAdButton, "WATCH AD",
                                         CostType::Rewarded, CurrencyType::Money);
    Managers::CurrencyGroup* ticket = Option("MotorProducerTicket", row, {0.52f, 0.05f}, {0.98f, 0.95f}, kTicketButton,
                                             "", CostType::Ticket, CurrencyType::Ticket);
    options->currencyGroups = {ad, ticket};
    popup->currencyGroupController = options;
    // The reward button is the ad option's own button, not a third one, so one button is reachable
    // through two fields.
    popup->rewardButton = ad->button;
    // Both payment buttons are listed as whole objects, so each can be switched together with its
    // label.
    popup->relatedObjects = {ad->gameObject(), ticket->gameObject()};
    box->gameObject()->SetActive(false);
    root->SetActive(true);
    return popup;
}

// A row of the claim: the currency's icon and its amount.
Managers::CurrencyGroup* ClaimRow(const std::string& name, engine::Transform* box, float top, Color icon,
                                  CurrencyType type) {
    // A row is 0.16 of the box high and hangs from its top edge. The money row at 0.78 spans 0.62
    // to 0.78 and the diamond row at 0.58 spans 0.42 to 0.58, which leaves a gap of 0.04 and keeps
    // both between the title at 0.82 and the button at 0.3.
    engine::RectTransform* rect = Rect(name, box, {0.15f, top - 0.16f}, {0.85f, top});
    auto* row = rect->gameObject()->AddComponent<Managers::CurrencyGroup>();
    row->currencyType = type;
    row->iconImage = Box(name + "Icon", rect, {0.0f, 0.1f}, {0.2f, 0.9f}, icon);
    row->text = Label(name + "Text", rect, {0.25f, 0.0f}, {1.0f, 1.0f}, "0", 56.0f);
    return row;
}

// The popup and the claim panel share one root: the popup holds the overlay and the content box,
// the claim panel holds the rows and the button. The progress argument may be null and is passed
// on as it is.
MotorClaimPanel* ClaimPopup(engine::Transform* canvas, BuildingManager* progress) {
    GameObject* root = Rect("MotorClaimPopup", canvas, Vector2::zero, Vector2::one)->gameObject();
    root->SetActive(false);
    auto* popup = root->AddComponent<ZorvStudio::Popup>();
    popup->overlay = Box("MotorClaimOverlay", root->transform(), Vector2::zero, Vector2::one, Color(0, 0, 0, 0));
    popup->overlay->SetRaycastTarget(false);
    engine::Image* box = Box("MotorClaimBox", root->transform(), {0.12f, 0.34f}, {0.88f, 0.66f}, kPopupBack);
    popup->popupContent = static_cast<engine::RectTransform*>(box->transform());
    Label("MotorClaimTitle", box->transform(), {0.05f, 0.82f}, {0.95f, 0.97f}, "RIDE REWARD", 52.0f);
    auto* claim = root->AddComponent<MotorClaimPanel>();
    claim->popup = popup;
    claim->currencyGroups = {
        ClaimRow("MotorClaimMoney", box->transform(), 0.78f, Color(0.35f, 0.75f, 0.35f, 1.0f), CurrencyType::Money),
        ClaimRow("MotorClaimDiamond", box->transform(), 0.58f, Color(0.4f, 0.75f, 0.95f, 1.0f), CurrencyType::Diamond)};
    claim->claimButton =
        TapBox("MotorClaimButton", box->transform(), {0.25f, 0.06f}, {0.75f, 0.3f}, kAdButton, "CLAIM", 48.0f);
    // The button calls the claim panel directly; the panel has its own pointer to the popup it
    // belongs to.
    claim->claimButton->onClick.Attach(claim, &MotorClaimPanel::OnClaimButtonClicked);
    claim->buildingManager = progress;
    box->gameObject()->SetActive(false);
    root->SetActive(true);
    return claim;
}

// The pizzas still missing, over the input storage.
engine::TextMeshProUGUI* RequestLabel(MotorMiniGameManager& manager, engine::Transform* levelRoot) {
    // A manager without a storage gets the label over its own position instead.
    engine::Transform* storage = manager.storage ? manager.storage->transform() : manager.transform();
    GameObject* canvasObject = GameObject::CreateWith<engine::RectTransform>("MotorRequestCanvas", manager.transform());
    canvasObject->SetLayer(kUiLayer);
    auto* canvas = canvasObject->AddComponent<engine::Canvas>();
    canvas->SetRenderMode(engine::RenderMode::WorldSpace);
    // The camera is looked up under the level root. When none is found, the canvas is left without
    // a world camera and the label is still built.
    if (engine::Transform* cameraObject = levelRoot->Find("Main Camera"))
        if (auto* camera = cameraObject->gameObject()->GetComponent<engine::Camera>()) canvas->SetWorldCamera(camera);
    // The canvas is a child of the manager but is placed in world coordinates, 2.6 units above the
    // storage. It is placed once, here, and not updated by this code.
    canvasObject->transform()->SetPosition(storage->position() + engine::Vector3(0.0f, 2.6f, 0.0f));
    // Equal minimum and maximum anchors make the frame a point, so its size comes from the size
    // delta alone. At a scale of 0.01, 200 by 110 becomes 2 by 1.1 units, before any scale of the
    // parents.
    engine::RectTransform* frame = Rect("MotorRequestFrame", canvasObject->transform(), {0.5f, 0.5f}, {0.5f, 0.5f});
    frame->SetSizeDelta(Vector2(200.0f, 110.0f));
    frame->SetLocalScale(engine::Vector3(0.01f, 0.01f, 0.01f));
    // Tilts the label 48 degrees about the x axis.
    frame->SetEulerAngles(engine::Vector3(48.0f, 0.0f, 0.0f));
    Box("MotorRequestBack", frame, Vector2::zero, Vector2::one, Color(0.1f, 0.1f, 0.14f, 0.85f));
    return Label("MotorRequestText", frame, Vector2::zero, Vector2::one, "", 80.0f);
}

}  // namespace

void BuildMotorbikeScreens(engine::Transform* levelRoot) {
    // The search includes inactive children, so a mini game that is still switched off is found
    // too. A missing manager or Level ends the build quietly; a missing BuildingManager does not,
    // hence the separate check further down.
    auto* manager = levelRoot->gameObject()->GetComponentInChildren<MotorMiniGameManager>(true);
    auto* level = levelRoot->gameObject()->GetComponent<Managers::Level>();
    if (!manager || !level) return;
    auto* progress = levelRoot->gameObject()->GetComponentInChildren<BuildingManager>(true);

    engine::Canvas* ride = CanvasOf(OverlayCanvas("MotorRideCanvas", kRideCanvasOrder));
    // The ride canvas starts disabled and is handed to the manager as the canvas to open.
    ride->SetEnabled(false);
    manager->openCanvases = {ride};
    manager->closeButton =
        TapBox("MotorCloseButton", ride->transform(), {0.02f, 0.9f}, {0.14f, 0.96f}, kClose, "X", 52.0f);
    manager->closeButton->onClick.Attach(manager, &MotorMiniGameManager::OnCloseButtonClicked);
    GameObject* hint =
        Label("MotorRideHint", ride->transform(), {0.1f, 0.3f}, {0.9f, 0.4f}, "HOLD TO RIDE", 64.0f)->gameObject();
    // Hidden at the start; the manager holds it as its tutorial object.
    hint->SetActive(false);
    manager->tutorialObject = hint;

    // Both popups live on this one canvas, which stays enabled; each is hidden through its own
    // box.
    engine::RectTransform* popups = OverlayCanvas("MotorPopupCanvas", kPopupCanvasOrder);
    manager->popup = ProducerPopup(popups);
    manager->claimPanel = ClaimPopup(popups, progress);
    manager->requestText = RequestLabel(*manager, levelRoot);

    auto* tap = manager->gameObject()->AddComponent<TapController>();
    // The level's field has a more general type, so the cast gives null when it is unset or holds
    // another kind of controller.
    tap->raycastController = dynamic_cast<RaycastController*>(level->raycastController.Get());
    manager->tapController = tap;
    // The gate hides the level's screens while the ride is open.
    JoinGate(*manager, *level, levelRoot);

    // The links run both ways: the manager was joined to the level's gate above, and the level now
    // points back at the manager.
    level->motorMiniGameManager = manager;
    // The promotional mode reaches the mini producer through the level's offers.
    if (auto* rewards = levelRoot->gameObject()->GetComponentInChildren<RewardManager>(true))
        rewards->motorPizzaProducer = manager->motorPizzaProducer;
    if (progress) progress->motorMiniGameManager = manager;
    // The shop button lives beside every level: it listens to this level's claim from now on.
    for (ShopOpener* opener : engine::FindObjectsOfType<ShopOpener>(true)) {
        // Inactive openers are included, so each one loaded gets this level's manager, replacing
        // that of an earlier level.
        opener->motorMiniGameManager = manager;
        // An opener that is already running was enabled before it had this manager. Switching it
        // off and on runs its enable step again with the new field; an inactive one will run that
        // step when it is enabled.
        if (opener->isActiveAndEnabled()) {
            opener->SetEnabled(false);
            opener->SetEnabled(true);
        }
    }
}

}  // namespace Game::Content::Ui
