/*
 * Builds the claim panel, the shake screen and the daily calendar, and later the HUD buttons that
 * open the last two. BuildClaimPanel runs first because it fills the table of reward rows, which
 * the other two screens copy along with a pointer to the panel. Each screen is wired while its
 * root is inactive and activated at the end. BuildRewardHud finds the screens by searching the
 * loaded scene, so it must run after BuildRewardScreens; when a screen is absent it logs a warning
 * and leaves its button out.
 */
#include "content/ui/RewardScreens.h"

#include <memory>
#include <string>
#include <vector>

#include "content/ui/HudLayout.h"
#include "content/ui/UiBuild.h"
#include "content/ui/UiPalette.h"
#include "engine/animation/AnimationClip.h"
#include "engine/animation/Animator.h"
#include "engine/animation/AnimatorController.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/tween/TransformTweens.h"
#include "framework/ui/AnimatedButton.h"
#include "framework/ui/PanelFader.h"
#include "framework/ui/TimerElement.h"
#include "game/rewards/claims/ClaimPanel.h"
#include "game/rewards/claims/DailyRewardAnimController.h"
#include "game/rewards/claims/DailyRewardController.h"
#include "game/rewards/claims/DailyRewardShowingStateController.h"
#include "game/rewards/claims/ShakeRewardController.h"
#include "game/state/remote/RemoteConfigTables.h"

namespace Game::Content::Ui {

namespace {

using namespace Game::Scripts;
using engine::Color;
using engine::GameObject;
using engine::Vector2;
using ZorvStudio::RemoteConfigs::RewardType;

using namespace Palette::Rewards;

// A full-screen surface: the root stays awake (its component listens while the surface is shut),
// the content child is what the fader shows.
struct Surface {
    // Inactive when MakeSurface returns it; the caller activates it once its own components are
    // wired.
    GameObject* root = nullptr;
    // Parent for everything visible; it is inactive from the start, and activating the root does
    // not change that.
    engine::RectTransform* content = nullptr;
    ZorvStudio::PanelFader* fader = nullptr;
};

// Returns a half-finished surface: the caller still has to add its controller to the root, put its
// widgets under the content and then activate the root. Without that last step the controller
// never wakes.
Surface MakeSurface(const std::string& name, engine::Transform* canvas) {
    Surface s;
    s.root = Rect(name, canvas, Vector2::zero, Vector2::one)->gameObject();
    s.root->SetActive(false);
    s.content = Rect(name + "Content", s.root->transform(), Vector2::zero, Vector2::one);
    s.content->gameObject()->SetActive(false);
    // The dim is the first child, so the widgets added later are drawn over it. It is also the
    // fader's only image here, which BuildClaimPanel relies on when it takes the front of the
    // list.
    engine::Image* dim = Box(name + "Dim", s.content, Vector2::zero, Vector2::one, kDim);
    s.fader = s.root->AddComponent<ZorvStudio::PanelFader>();
    s.fader->panel = s.content;
    s.fader->images = {dim};
    return s;
}

engine::TextMeshProUGUI* LabelOf(engine::Button* button) {
    return button->gameObject()->GetComponentInChildren<engine::TextMeshProUGUI>(true);
}

// Attaches a tap handler that holds the target through a Ref instead of a bare pointer. A tap that
// arrives after the target is destroyed finds null and does nothing. The callable is copied into
// the handler, so whatever it captures must also outlive the call or be held by a Ref.
template <typename T, typename F>
void OnTap(engine::Button* button, T* target, F call) {
    engine::Ref<T> ref(target);
    button->onClick.Attach([ref, call] {
        if (T* t = ref.Get()) call(*t);
    });
}

// ---- claim panel

struct RewardLook {
    RewardType type;
    // Serves twice: as the row's caption and as part of its pictures' object names.
    const char* top;
    Color color;
};
// One row is made per entry, in this order. A reward type that is not listed gets no row and so no
// picture or caption.
const std::vector<RewardLook> kRewardLooks{
    {RewardType::Money, "", Color(0.35f, 0.8f, 0.3f, 1.0f)},
    {RewardType::FreeCash, "FREE CASH", Color(0.45f, 0.9f, 0.45f, 1.0f)},
    {RewardType::SuperWorker, "SUPER WORKER", Color(0.3f, 0.55f, 0.95f, 1.0f)},
    {RewardType::GoldPizza, "GOLD PIZZA", Color(1.0f, 0.8f, 0.2f, 1.0f)},
    {RewardType::Vacuumer, "MONEY VACUUMER", Color(0.75f, 0.75f, 0.8f, 1.0f)},
};
// The picture size is derived from this count: at 4 the last inset would reach zero, and beyond
// that the pictures would grow past the icon.
constexpr int kItemLevels = 3;

// Appends to the caller's rows, which are complete only when it returns. With five looks and three
// levels it makes fifteen pictures, all under the one icon.
ClaimPanel* BuildClaimPanel(std::vector<RewardController::RewardVariable>& rows) {
    engine::RectTransform* canvas = OverlayCanvas("ClaimCanvas", kClaimCanvasOrder);
    Surface s = MakeSurface("ClaimPanel", canvas);
    auto* panel = s.root->AddComponent<ClaimPanel>();
    panel->panelFader = s.fader;
    // A dim only: the HUD stays tappable, and a surface opened over a pending claim grants it.
    s.fader->images.front()->SetRaycastTarget(false);
    engine::Image* box = Box("ClaimBox", s.content, {0.1f, 0.3f}, {0.9f, 0.7f}, kPanelColor);
    Label("ClaimTitle", box->transform(), {0.05f, 0.86f}, {0.95f, 0.98f}, "YOU WON!", 60.0f);
    engine::Image* icon =
        Box("ClaimIcon", box->transform(), {0.3f, 0.42f}, {0.7f, 0.84f}, Color(0.1f, 0.1f, 0.14f, 1.0f));
    panel->icon = icon;
    // Every row's pictures sit on the panel, one per item level, growing with the level.
    for (const RewardLook& look : kRewardLooks) {
        RewardController::RewardVariable row{look.type, look.top, "CLAIM", {}};
        for (int level = 0; level < kItemLevels; ++level) {
            // The inset shrinks by 0.1 per level: level 0 gives 0.3 and a picture 40 percent of
            // the icon wide, level 1 gives 60 percent and level 2 gives 80 percent.
            const float inset = 0.3f - 0.1f * static_cast<float>(level);
            engine::Image* picture = Box(std::string("ClaimPicture_") + look.top + std::to_string(level),
                                         icon->transform(), {inset, inset}, {1.0f - inset, 1.0f - inset}, look.color);
            // The pictures lie on top of each other at the icon's centre, so each starts disabled
            // and the one to show is enabled later.
            picture->SetEnabled(false);
            row.images.emplace_back(picture);
        }
        // The row is moved, not copied, as it is not used again. Copies made later for the other
        // screens still refer to these same pictures.
        rows.push_back(std::move(row));
    }
    panel->topText = Label("ClaimTop", box->transform(), {0.05f, 0.26f}, {0.95f, 0.4f}, "", 64.0f);
    engine::Button* claim =
        TapBox("ClaimButton", box->transform(), {0.2f, 0.05f}, {0.8f, 0.22f}, kButtonColor, "CLAIM", 52.0f);
    panel->claimButton = claim;
    // The bottom text is the claim button's own label, so writing to it changes the button's
    // caption.
    panel->bottomText = LabelOf(claim);
    OnTap(claim, panel, [](ClaimPanel& p) { p.OnClaimButtonClicked(); });
    s.root->SetActive(true);
    return panel;
}

// ---- shake screen

std::shared_ptr<const engine::AnimatorController> ShakeAnimation(engine::Transform* cards, ShakePanelController* side) {
    // Three states form a loop driven by one flag. Raising it leads from Waiting to Shake, the end
    // of the clip leads on to Shaken, and lowering it leads back to Waiting. A second shake
    // therefore needs the flag to be lowered first.
    auto controller = engine::AnimatorController::Create("ShakeScreen");
    controller->AddBool(std::string(ShakePanelController::kIsShaking));
    auto clip = engine::AnimationClip::Create("Shake", 0.6f);
    // The clip's events hold Refs, so an event that fires after the screen is destroyed does
    // nothing.
    engine::Ref<engine::Transform> row(cards);
    // The tween starts with the clip and lasts 0.5 seconds, so the row has settled 0.1 seconds
    // before the finishing event at 0.6.
    clip->AddEvent(0.0f, [row] {
        if (engine::Transform* t = row.Get()) engine::DOShakePosition(*t, 0.5f, engine::Vector3(30.0f, 10.0f, 0.0f));
    });
    engine::Ref<ShakePanelController> ref(side);
    clip->AddEvent(0.6f, [ref] {
        if (ShakePanelController* s = ref.Get()) s->OnShakeAnimationFinished();
    });
    const std::string isShaking(ShakePanelController::kIsShaking);
    engine::AnimatorState& waiting = controller->AddState("Waiting");
    engine::AnimatorState& shaking = controller->AddState("Shake", clip);
    engine::AnimatorState& shaken = controller->AddState("Shaken");
    controller->SetDefaultState("Waiting");
    waiting.AddTransition("Shake").AddCondition(engine::AnimatorConditionMode::If, 0.0f, isShaking);
    // The exit time is a fraction of the clip, so 1.0 means that all 0.6 seconds are played before
    // leaving.
    shaking.AddTransition("Shaken").SetExitTime(1.0f);
    // Holds the machine here while the flag is still up; an unconditional return would start the
    // shake again at once.
    shaken.AddTransition("Waiting").AddCondition(engine::AnimatorConditionMode::IfNot, 0.0f, isShaking);
    return controller;
}

void BuildShakeScreen(engine::Transform* canvas, ClaimPanel* claim,
                      const std::vector<RewardController::RewardVariable>& rows) {
    Surface s = MakeSurface("ShakeScreen", canvas);
    auto* shake = s.root->AddComponent<ShakeRewardController>();
    shake->panelFader = s.fader;
    shake->claimPanel = claim;
    // A copy, taken now, so the rows must already be filled.
    shake->rewardVariables = rows;
    // The timer sits on the root, not on the content, so it stays active while the screen is shut.
    shake->timerElement = s.root->AddComponent<ZorvStudio::TimerElement>();

    engine::Image* box = Box("ShakeBox", s.content, {0.06f, 0.25f}, {0.94f, 0.75f}, kPanelColor);
    Label("ShakeTitle", box->transform(), {0.05f, 0.84f}, {0.85f, 0.97f}, "SHAKE YOUR PHONE!", 54.0f);
    engine::Button* exit =
        TapBox("ShakeExit", box->transform(), {0.86f, 0.87f}, {0.97f, 0.97f}, kCloseColor, "X", 44.0f);
    OnTap(exit, shake, [](ShakeRewardController& c) { c.OnExitButtonTapped(); });
    engine::RectTransform* row = Rect("ShakeCards", box->transform(), {0.04f, 0.26f}, {0.96f, 0.8f});

    // This controller sits on the content, so it is active only while the screen is shown. It and
    // the controller on the root point at each other.
    auto* side = s.content->gameObject()->AddComponent<ShakePanelController>();
    side->controller = shake;
    shake->shakePanelController = side;
    for (int i = 0; i < 3; ++i) {
        // Cards are 0.3 wide at steps of 0.33: they start at 0.02, 0.35 and 0.68, and the last
        // ends at 0.98.
        const float left = 0.02f + 0.33f * static_cast<float>(i);
        engine::Button* button =
            TapBox("ShakeCard" + std::to_string(i + 1), row, {left, 0.0f}, {left + 0.3f, 1.0f}, kCardBack);
        GameObject* go = button->gameObject();
        auto* card = go->AddComponent<ShakeReward>();
        card->button = button;
        // The value text is a child of the face, so hiding the face hides the value too. The ad
        // mark hangs on the card itself and can be switched on its own.
        card->child = Box("Face", go->transform(), {0.06f, 0.06f}, {0.94f, 0.94f}, kCardFace)->gameObject();
        card->valueText = Label("Value", card->child->transform(), {0.0f, 0.3f}, {1.0f, 0.7f}, "", 40.0f);
        engine::Image* mark = Box("AdMark", go->transform(), {0.62f, 0.82f}, {0.98f, 0.98f}, kAdMark);
        Label("AdMarkText", mark->transform(), Vector2::zero, Vector2::one, "AD", 26.0f);
        card->topObject = mark->gameObject();
        OnTap(button, card, [](ShakeReward& c) { c.OnClick(); });
        // Cards start hidden. The same objects go to both controllers: as rewards to the one on
        // the root, as a group to close to the one on the content.
        go->SetActive(false);
        shake->shakeRewards.emplace_back(card);
        side->closeGroups.emplace_back(go);
    }
    engine::Button* again =
        TapBox("ShakeAgain", box->transform(), {0.25f, 0.05f}, {0.75f, 0.2f}, kButtonColor, "SHAKE AGAIN", 44.0f);
    OnTap(again, shake, [](ShakeRewardController& c) { c.OnShakeAgainTapped(); });

    auto* animator = s.content->gameObject()->AddComponent<engine::Animator>();
    animator->SetController(ShakeAnimation(row, side));
    // Starts disabled, so the state machine does not run until something enables the animator.
    animator->SetEnabled(false);
    side->animator = animator;
    s.root->SetActive(true);
}

// ---- daily calendar

std::shared_ptr<const engine::AnimatorController> BoolController(const std::string& name, std::string_view parameter) {
    // The result has a single flag and no states or clips: code can set and read the parameter,
    // but nothing moves.
    auto controller = engine::AnimatorController::Create(name);
    controller->AddBool(std::string(parameter));
    return controller;
}

void BuildDailyCalendar(engine::Transform* canvas, ClaimPanel* claim,
                        const std::vector<RewardController::RewardVariable>& rows) {
    Surface s = MakeSurface("DailyReward", canvas);
    auto* daily = s.root->AddComponent<DailyRewardController>();
    daily->panelFader = s.fader;
    daily->claimPanel = claim;
    daily->rewardVariables = rows;
    // Lives on the content, which starts inactive; BuildRewardHud has to include inactive children
    // to find it again.
    auto* anim = s.content->gameObject()->AddComponent<DailyRewardAnimController>();
    auto* animator = s.content->gameObject()->AddComponent<engine::Animator>();
    animator->SetController(BoolController("DailyReward", DailyRewardAnimController::kIsOpened));
    anim->animator = animator;

    engine::Image* box = Box("DailyBox", s.content, {0.06f, 0.2f}, {0.94f, 0.8f}, kPanelColor);
    Label("DailyTitle", box->transform(), {0.05f, 0.88f}, {0.85f, 0.98f}, "DAILY REWARD", 56.0f);
    engine::Button* close =
        TapBox("DailyClose", box->transform(), {0.86f, 0.89f}, {0.97f, 0.98f}, kCloseColor, "X", 44.0f);
    engine::Ref<DailyRewardAnimController> animRef(anim);
    // The lock is read after Close has run, so the animation side is closed only if the calendar
    // is not locked at that point.
    OnTap(close, daily, [animRef](DailyRewardController& c) {
        c.Close();
        if (DailyRewardAnimController* a = animRef.Get(); a && !c.closeLock) a->Close();
    });

    // A tile per day of the built-in table, three to a row.
    const int days = static_cast<int>(ZorvStudio::RemoteConfigs::DefaultDailyRewards().size());
    engine::RectTransform* grid = Rect("DailyTiles", box->transform(), {0.04f, 0.24f}, {0.96f, 0.86f});
    // Rounds up to whole lines: 7 days give 9 / 3 = 3 lines, and 6 days give 8 / 3 = 2.
    const int rowsOfTiles = (days + 2) / 3;
    for (int d = 1; d <= days; ++d) {
        const int column = (d - 1) % 3, line = (d - 1) / 3;
        const float left = 0.02f + 0.33f * static_cast<float>(column);
        // Lines run from the top down and share the height equally, with 0.03 left free under
        // each. With three lines, the first spans about 0.70 to 1.0 and the second starts at about
        // 0.67.
        const float top = 1.0f - static_cast<float>(line) / static_cast<float>(rowsOfTiles);
        const float bottom = top - 1.0f / static_cast<float>(rowsOfTiles) + 0.03f;
        engine::RectTransform* tileRect = Rect("Day" + std::to_string(d), grid, {left, bottom}, {left + 0.3f, top});
        GameObject* go = tileRect->gameObject();
        auto* tile = go->AddComponent<DailyReward>();
        tile->day = d;
        tile->bg = Box("DayBack", tileRect, Vector2::zero, Vector2::one, kTileColor);
        tile->dayText = Label("DayText", tileRect, {0.0f, 0.7f}, {1.0f, 0.98f}, "DAY " + std::to_string(d), 40.0f);
        tile->valueText = Label("DayValue", tileRect, {0.0f, 0.3f}, {1.0f, 0.65f}, "", 44.0f);
        GameObject* achieved = Box("DayAchieved", tileRect, Vector2::zero, Vector2::one, kAchieved)->gameObject();
        Label("DayAchievedText", achieved->transform(), {0.0f, 0.02f}, {1.0f, 0.3f}, "CLAIMED", 30.0f);
        GameObject* locked = Box("DayLock", tileRect, {0.35f, 0.04f}, {0.65f, 0.28f}, kLock)->gameObject();
        tile->achievedLocks.emplace_back(achieved);
        tile->unachievedLocks.emplace_back(locked);
        daily->dailyRewards.emplace_back(tile);
    }

    // The stamp shows for its animation, then hides.
    engine::Image* stampBox = Box("DailyStamp", box->transform(), {0.5f, 0.5f}, {0.5f, 0.5f}, kStamp);
    // The stamp is anchored to a single point, so this size is what gives it its width and height.
    static_cast<engine::RectTransform*>(stampBox->transform())->SetSizeDelta(Vector2(200.0f, 90.0f));
    Label("DailyStampText", stampBox->transform(), Vector2::zero, Vector2::one, "STAMP", 40.0f);
    auto* stamp = stampBox->gameObject()->AddComponent<StampController>();
    auto stampController = engine::AnimatorController::Create("DailyStamp");
    auto stampClip = engine::AnimationClip::Create("Stamp", 0.6f);
    engine::Ref<StampController> stampRef(stamp);
    // Fires at the very end of the 0.6 second clip and tells the stamp controller that the
    // animation is over.
    stampClip->AddEvent(0.6f, [stampRef] {
        if (StampController* st = stampRef.Get()) st->OnAnimationEnd();
    });
    stampController->AddState("Stamp", stampClip);
    // The only state is also the default, so the clip plays without any parameter being set.
    stampController->SetDefaultState("Stamp");
    stampBox->gameObject()->AddComponent<engine::Animator>()->SetController(stampController);
    daily->stampController = stamp;

    engine::Button* claimButton =
        TapBox("DailyClaimButton", box->transform(), {0.25f, 0.04f}, {0.75f, 0.18f}, kButtonColor, "CLAIM", 48.0f);
    // Added to the same object as the plain button, which still carries the tap handler attached
    // below.
    daily->claimButton = claimButton->gameObject()->AddComponent<ZorvStudio::AnimatedButton>();
    OnTap(claimButton, daily, [](DailyRewardController& c) { c.OnClaimButtonClicked(); });
    s.root->SetActive(true);
}

}  // namespace

// The order matters: the claim panel fills the rows and must exist before the other two screens
// copy them and point at it. It has a canvas of its own, while the other two share one.
void BuildRewardScreens() {
    std::vector<RewardController::RewardVariable> rows;
    ClaimPanel* claim = BuildClaimPanel(rows);
    engine::RectTransform* canvas = OverlayCanvas("RewardScreenCanvas", kRewardScreenCanvasOrder);
    BuildShakeScreen(canvas, claim, rows);
    BuildDailyCalendar(canvas, claim, rows);
}

void BuildRewardHud(engine::Transform* hud) {
    // Finds the controller on the surface's root, which is active even while the screen is shut.
    if (auto* shake = engine::FindObjectOfType<ShakeRewardController>()) {
        engine::Button* button =
            TapBox("ShakeOpener", hud, HudLayout::kShakeOpener.min, HudLayout::kShakeOpener.max, Color::white);
        GameObject* go = button->gameObject();
        auto* opener = go->AddComponent<ShakeRewardButton>();
        // The button's own image is the one to tint, with the two colours that follow for its
        // disabled and enabled looks.
        opener->backImage = go->GetComponent<engine::Image>();
        opener->disabledColor = Color(0.5f, 0.5f, 0.55f, 1.0f);
        opener->enabledColor = Color(0.3f, 0.75f, 0.95f, 1.0f);
        opener->openerButton = button;
        opener->timeText = Label("ShakeOpenerTime", go->transform(), {0.3f, 0.0f}, {1.0f, 1.0f}, "", 34.0f);
        // The clock is drawn on the HUD button but belongs to the shake controller, which sits on
        // another canvas.
        shake->clockObject =
            Box("ShakeOpenerClock", go->transform(), {0.04f, 0.2f}, {0.26f, 0.8f}, Color(1.0f, 1.0f, 1.0f, 0.9f))
                ->gameObject();
        // Called once the opener's fields are all set, so the controller receives a complete
        // button.
        shake->SetShakeRewardButton(opener);
        engine::Ref<ShakeRewardController> ref(shake);
        // The opener handles the tap first, then the screen is opened. If the screen has been
        // destroyed in the meantime, only the opener's part runs.
        OnTap(button, opener, [ref](ShakeRewardButton& o) {
            o.OnButtonClick();
            if (ShakeRewardController* c = ref.Get()) c->OpenShakePanel();
        });
    } else {
        engine::Log::Warning("Reward HUD: no shake screen is loaded; the HUD has no shake opener");
    }

    if (auto* daily = engine::FindObjectOfType<DailyRewardController>()) {
        engine::Button* button = TapBox("DailyEntry", hud, HudLayout::kDailyEntry.min, HudLayout::kDailyEntry.max,
                                        Color(0.95f, 0.55f, 0.25f, 1.0f));
        GameObject* go = button->gameObject();
        go->AddComponent<DailyRewardShowingStateController>()->rewardShowingState =
            ZorvStudio::RemoteConfigs::RewardShowingStates::UI;
        // The calendar holds these HUD objects in its own fields, so building a HUD again points
        // it at the new ones.
        daily->iconText = Label("DailyEntryText", go->transform(), {0.28f, 0.0f}, {1.0f, 1.0f}, "DAILY", 30.0f);
        daily->readyObject2 =
            Box("DailyEntryClock", go->transform(), {0.04f, 0.2f}, {0.24f, 0.8f}, Color(1.0f, 1.0f, 1.0f, 0.9f))
                ->gameObject();
        GameObject* badge = Box("DailyBadge", go->transform(), {0.82f, 0.65f}, {1.0f, 1.0f}, kBadge)->gameObject();
        // Hidden until the calendar, which holds it as its ready object, shows it.
        badge->SetActive(false);
        daily->readyObject = badge;
        // The calendar may have woken before this button existed, so it is told to refresh now
        // that the text, clock and badge are set. An inactive one is left alone.
        if (daily->isActiveAndEnabled()) daily->SetButtonParams();
        // Inactive children are included because the content that carries this component is hidden
        // while the calendar is shut.
        auto* anim = daily->GetComponentInChildren<DailyRewardAnimController>(true);
        engine::Ref<DailyRewardAnimController> animRef(anim);
        // The calendar opens before its animation side does. A missing animation controller leaves
        // the Ref empty, and the calendar still opens.
        OnTap(button, daily, [animRef](DailyRewardController& c) {
            c.Open();
            if (DailyRewardAnimController* a = animRef.Get()) a->Open();
        });
    } else {
        engine::Log::Warning("Reward HUD: no daily calendar is loaded; the HUD has no daily entry");
    }
}

}  // namespace Game::Content::Ui
