/*
 * Runs the map screen from its buttons. The opener and exit handlers check that no curtain is
 * playing, then start EnterRoutine, which plays the curtain through PlayPanelAnimation and Swing
 * and switches the panel partway through it. The popup handlers show or hide a popup and set the
 * backdrop to match. Start must have recorded the side panels' positions before a curtain plays,
 * and _isTweenPlaying holds off another opening or closing until the panels are back.
 */
#include "game/shell/map/MapController.h"

#include "engine/routines/Waits.h"
#include "engine/tween/Sequence.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/ui/Screen.h"
#include "game/shell/map/MapRunState.h"
#include "game/shell/progress/ProgressBarController.h"
#include "game/state/analytics/AnalyticsManager.h"
#include "game/state/managers/GameManager.h"

namespace Game::Scripts {

using Managers::EventOutcome;

namespace {
constexpr size_t kAreaGroup = 0;
constexpr size_t kNextGroup = 1;
}  // namespace

void MapController::Start() {
    if (engine::GameObject* screen = panel.Get()) screen->SetActive(false);
    const engine::RectTransform* frame = holder.Get();
    // On a screen 1080 wide with offsetMax.x at 0, the offset is 540 + 0 + 150 = 690. A left panel
    // shown at x -100 then hides at -790, a right one shown at 100 hides at 790.
    const float offset =
        static_cast<float>(engine::Screen::width()) / 2.0f + (frame ? frame->offsetMax().x : 0.0f) + kSideMargin;
    for (size_t i = 0; i < panelVariables.size(); ++i) {
        PanelVariable& side = panelVariables[i];
        engine::Transform* t = side.tr.Get();
        if (!t) continue;
        // The scene's layout gives the shown position, so it must be read before the panel is
        // moved away.
        side.showPos = t->localPosition();
        side.hidePos = side.showPos;
        side.hidePos.x += i == 0 ? -offset : offset;
        t->SetLocalPosition(side.hidePos);
        t->gameObject()->SetActive(false);
    }
    SendMapEvent("", EventOutcome::Show);
}

std::vector<MapController::Wiring> MapController::Buttons() const {
    std::vector<Wiring> list{{openerButton, &MapController::OnOpenerClicked},
                             {exitButton, &MapController::OnExitClicked}};
    // A map set up with fewer groups simply wires fewer buttons.
    if (buttonPopupGroups.size() > kAreaGroup) {
        const ButtonPopupGroup& area = buttonPopupGroups[kAreaGroup];
        list.push_back({area.openerButton, &MapController::OnYourButtonClicked});
        list.push_back({area.inPopupButton, &MapController::OnYourButtonPopupButtonClicked});
        list.push_back({area.exitButton, &MapController::OnYourExitButtonClicked});
    }
    if (buttonPopupGroups.size() > kNextGroup) {
        const ButtonPopupGroup& next = buttonPopupGroups[kNextGroup];
        list.push_back({next.openerButton, &MapController::OnTargetButtonClicked});
        list.push_back({next.inPopupButton, &MapController::OnTargetButtonPopupButtonClicked});
        list.push_back({next.exitButton, &MapController::OnTargetExitButtonClicked});
    }
    return list;
}

void MapController::OnEnable() {
    // The list is kept so that OnDisable detaches exactly the pairs attached here, even if the
    // groups change in between.
    _wired = Buttons();
    for (const Wiring& w : _wired)
        if (engine::Button* b = w.button.Get()) b->onClick.Attach(this, w.handler);
}

void MapController::OnDisable() {
    for (const Wiring& w : _wired)
        if (engine::Button* b = w.button.Get()) b->onClick.Detach(this, w.handler);
    _wired.clear();
}

void MapController::SendMapEvent(std::string_view suffix, std::optional<EventOutcome> outcome) const {
    // The suffix names the part of the map: "map" for the screen, "map_here" and "map_next" for
    // the two popups.
    Managers::AnalyticsManager::Instance()->SendEvent(
        Managers::GameManager::Instance()->currentRoom, std::string(ID) + std::string(suffix), "offer",
        ZorvStudio::ArcadeIdleSystem::CostType::Other, std::nullopt, outcome);
}

void MapController::OnOpenerClicked() {
    if (changeBlock || _isTweenPlaying || AnyComplexEnabled()) return;
    SendMapEvent("", std::nullopt);
    // The flag lives in the run state, so the Click outcome is sent once per run of the app, while
    // the event above goes out at each accepted click.
    if (MapRunState* run = MapRunState::Current(); run && !run->isMapClickEventSent) {
        run->isMapClickEventSent = true;
        SendMapEvent("", EventOutcome::Click);
    }
    EnterRoutine(!isActive);
}

void MapController::OnExitClicked() {
    if (changeBlock || _isTweenPlaying) return;
    // Both popups and the backdrop are cleared first, so none of them is left up when the map
    // closes.
    HidePopup(kAreaGroup);
    HidePopup(kNextGroup);
    SetBackdrop(false);
    EnterRoutine(false);
}

engine::Routine MapController::EnterRoutine(bool state, float duration) {
    for (const ButtonPopupGroup& group : buttonPopupGroups)
        if (engine::Button* b = group.openerButton.Get()) b->SetInteractable(state);
    PlayPanelAnimation();
    // Needed for closing too, since the curtain plays on the way out; the closing turns the
    // canvases off only at its end.
    SetOpenCanvases(true);
    // The opening enters as every sub-mode does, so what listens for an entry (popups that close,
    // offers that wait) hears it, and the closing's exit below has its pair.
    if (state) SetEnter(true);
    // With duration and delayDuration both 0.5 and tweenDelay 0.4, the side panels stand in place
    // from 0.5 to 0.9 s. The screen switches at 0.9 s, as they start to slide out, and a closing
    // ends at 1.4 s, when they are gone.
    co_await engine::WaitForSeconds(duration + tweenDelay);
    if (engine::GameObject* screen = panel.Get()) screen->SetActive(state);
    if (state) {
        SetOpenCanvases(true);
        co_return;
    }
    co_await engine::WaitForSeconds(duration);
    SetOpenCanvases(false);
    SetEnter(false);
}

void MapController::PlayPanelAnimation() {
    for (const PanelVariable& side : panelVariables) {
        engine::Transform* t = side.tr.Get();
        if (!t) continue;
        // Set only when a panel really moves, because only a panel's OnComplete clears it. The
        // sequences are equally long, so one flag serves them all.
        _isTweenPlaying = true;
        t->gameObject()->SetActive(true);
        engine::Tweens::CreateSequence()
            .Append(engine::DOLocalMove(*t, side.showPos, delayDuration))
            .AppendInterval(tweenDelay)
            .Append(engine::DOLocalMove(*t, side.hidePos, delayDuration))
            .SetTarget(t)
            .OnComplete([self = engine::Ref<MapController>(this), target = engine::Ref<engine::Transform>(t)] {
                if (engine::Transform* done = target.Get()) done->gameObject()->SetActive(false);
                if (MapController* map = self.Get()) map->_isTweenPlaying = false;
            });
    }
    Swing();
}

void MapController::Swing() {
    engine::RectTransform* frame = holder.Get();
    if (!frame) return;
    // The swing lasts delayDuration + tweenDelay + rotateDuration and can outlast the side panels,
    // so an earlier one may still be turning the frame.
    engine::Tweens::KillByTarget(frame);
    frame->SetLocalEulerAngles(defaultRotation);
    // Five short turns share the pause less the 0.1 s rest after them: (0.4 - 0.1) / 5 = 0.06 s
    // each. tweenDelay must therefore stay above 0.1, and delayDuration above 0.2 for the first
    // turn.
    const float d = (tweenDelay - 0.1f) / 5.0f;
    engine::Tweens::CreateSequence()
        .Append(engine::DOLocalRotate(*frame, leftRotation, delayDuration - 0.2f))
        .AppendInterval(0.2f)
        .Append(engine::DOLocalRotate(*frame, rightRotation, d))
        .Append(engine::DOLocalRotate(*frame, leftRotation * 0.75f, d))
        .Append(engine::DOLocalRotate(*frame, rightRotation * 0.5f, d))
        .Append(engine::DOLocalRotate(*frame, leftRotation * 0.25f, d))
        .Append(engine::DOLocalRotate(*frame, defaultRotation, d))
        .AppendInterval(0.1f)
        .Append(engine::DOLocalRotate(*frame, rightRotation, rotateDuration))
        .SetTarget(frame);
}

void MapController::ShowPopup(size_t group) {
    if (group < buttonPopupGroups.size())
        if (ZorvStudio::Popup* popup = buttonPopupGroups[group].popup.Get()) popup->Show();
}

void MapController::HidePopup(size_t group) {
    if (group < buttonPopupGroups.size())
        if (ZorvStudio::Popup* popup = buttonPopupGroups[group].popup.Get()) popup->Hide();
}

void MapController::SetBackdrop(bool catchesTouches) {
    if (engine::Image* backdrop = raycastBackground.Get()) backdrop->SetRaycastTarget(catchesTouches);
}

void MapController::OnYourButtonClicked() {
    SendMapEvent(HereID, std::nullopt);
    ShowPopup(kAreaGroup);
    SetBackdrop(true);
    const BuildingManager* progress = buildingManager.Get();
    // Without a building manager the popup shows no progress; the bar and the text use the same
    // ratio.
    const float ratio = progress ? progress->GetFillRatio() : 0.0f;
    if (engine::Image* fill = fillImage.Get()) fill->SetFillAmount(ratio);
    if (engine::TextMeshProUGUI* text = ratioText.Get()) text->SetText(ProgressBarController::GetRatioText(ratio));
}

void MapController::OnYourButtonPopupButtonClicked() {
    SendMapEvent(HereID, EventOutcome::Click);
    // Done before OnExitClicked, which returns early while a curtain plays; the popup closes even
    // then.
    HidePopup(kAreaGroup);
    SetBackdrop(false);
    OnExitClicked();
}

void MapController::OnYourExitButtonClicked() {
    HidePopup(kAreaGroup);
    SetBackdrop(false);
}

void MapController::OnTargetButtonClicked() {
    SendMapEvent(NextID, std::nullopt);
    ShowPopup(kNextGroup);
    SetBackdrop(true);
}

void MapController::OnTargetExitButtonClicked() {
    HidePopup(kNextGroup);
    SetBackdrop(false);
}

}  // namespace Game::Scripts
