/*
 * Builds the version check's update and thanks popups and the rating prompt, then wires their
 * buttons to the component that owns each. MakePopup lays out the shared shell, a dimming overlay
 * and a box, and the callers add their own buttons to that box. Button handlers hold a Ref to the
 * checker or the rater, so a tap after its object is gone does nothing. The two halves share only
 * the canvas and wake differently: the rater as soon as it is built, the checker once a scene with
 * a level has loaded.
 */
#include "content/ui/AppServiceScreens.h"

#include <string>

#include "content/ui/UiBuild.h"
#include "content/ui/UiPalette.h"
#include "engine/core/Color.h"
#include "engine/core/GameObject.h"
#include "engine/core/SceneManager.h"
#include "framework/ui/Popup.h"
#include "game/state/managers/Level.h"
#include "services/rating/AppRater.h"
#include "services/version/AppVersionChecker.h"

namespace Game::Content::Ui {

namespace {

using engine::Color;
using engine::GameObject;
using engine::Vector2;
using ZorvStudio::Popup;
using Checker = ZorvStudio::Utilities::AppVersionChecker::AppVersionChecker;
using ZorvStudio::Utilities::AppRating::AppRater;

using namespace Palette::AppServices;

// `content` is the popup's box, not its root: what a caller puts there shows and hides with the
// box, while the overlay has a switch of its own.
struct PopupParts {
    Popup* popup = nullptr;
    engine::Transform* content = nullptr;
};

// A hidden popup filling its parent: a dimming overlay, a box with a title and a text.
PopupParts MakePopup(const std::string& name, engine::Transform* parent, const std::string& title,
                     const std::string& text) {
    GameObject* root = Rect(name, parent, Vector2::zero, Vector2::one)->gameObject();
    // Off while it is put together, so that the Popup component wakes with its overlay, box and
    // labels already set.
    root->SetActive(false);
    auto* popup = root->AddComponent<Popup>();
    // The dimming overlay takes the taps behind the popup only while it is up.
    engine::Image* overlay = Box(name + "Overlay", root->transform(), Vector2::zero, Vector2::one, Color(0, 0, 0, 0));
    popup->overlay = overlay;
    overlay->gameObject()->SetActive(false);
    engine::Ref<GameObject> overlayObject(overlay->gameObject());
    popup->onWillShow.Attach(popup, [overlayObject] {
        if (GameObject* go = overlayObject.Get()) go->SetActive(true);
    });
    popup->onDidHide.Attach(popup, [overlayObject] {
        if (GameObject* go = overlayObject.Get()) go->SetActive(false);
    });
    engine::Image* box = Box(name + "Box", root->transform(), {0.1f, 0.32f}, {0.9f, 0.7f}, kPanel);
    popup->popupContent = static_cast<engine::RectTransform*>(box->transform());
    popup->titleText = Label(name + "Title", box->transform(), {0.05f, 0.8f}, {0.85f, 0.97f}, title, 56.0f);
    popup->descriptionText = Label(name + "Text", box->transform(), {0.05f, 0.5f}, {0.95f, 0.78f}, text, 34.0f);
    box->gameObject()->SetActive(false);
    // Overlay and box are both off at this point, so an active root shows nothing yet. Both
    // builders call this under a parent that is still asleep, so here the root is only made ready
    // to wake with that parent.
    root->SetActive(true);
    return {popup, box->transform()};
}

// The update popup: the update button; the close button only with a soft update, the notice only
// with a hard one.
PopupParts UpdatePopup(const std::string& name, engine::Transform* parent, Checker* checker) {
    PopupParts parts = MakePopup(name, parent, "", "");
    engine::Ref<Checker> ref(checker);
    engine::Button* update =
        TapBox(name + "Update", parts.content, {0.2f, 0.05f}, {0.8f, 0.2f}, kAction, "UPDATE", 44.0f);
    update->onClick.Attach(checker, [ref] {
        if (Checker* c = ref.Get()) c->OnUpdateButtonClicked();
    });
    engine::Button* close = TapBox(name + "Close", parts.content, {0.86f, 0.86f}, {0.98f, 0.98f}, kClose, "X");
    parts.popup->closeButton = close;
    close->onClick.Attach(checker, [ref] {
        if (Checker* c = ref.Get()) c->CloseButtonClick();
    });
    // The close button and the notice both start hidden and go to the checker's soft and hard
    // lists. As this runs once per update popup, each list gains two entries.
    close->gameObject()->SetActive(false);
    checker->softUpdateObjects.emplace_back(close->gameObject());
    GameObject* notice =
        Label(name + "Required", parts.content, {0.05f, 0.22f}, {0.95f, 0.3f}, "THIS UPDATE IS REQUIRED", 28.0f)
            ->gameObject();
    notice->SetActive(false);
    checker->hardUpdateObjects.emplace_back(notice);
    return parts;
}

void BuildVersionCheck(engine::RectTransform* canvas) {
    GameObject* go = Rect("AppVersionChecker", canvas, Vector2::zero, Vector2::one)->gameObject();
    // Everything below hangs under this sleeping object, so the checker cannot wake before its
    // popups, picture and handlers are in place.
    go->SetActive(false);
    auto* checker = go->AddComponent<Checker>();
    PopupParts standard = UpdatePopup("UpdatePopup", go->transform(), checker);
    PopupParts custom = UpdatePopup("CustomUpdatePopup", go->transform(), checker);
    checker->updatePopups = {standard.popup, custom.popup};
    // One picture, carried into whichever popup shows.
    engine::Image* picture = Box("UpdatePicture", standard.content, {0.3f, 0.3f}, {0.7f, 0.5f}, Color::white);
    picture->gameObject()->SetActive(false);
    checker->urlImage = picture;
    engine::Ref<engine::Image> pictureRef(picture);
    for (const PopupParts& parts : {standard, custom}) {
        engine::Ref<engine::Transform> content(parts.content);
        // Passing false keeps the picture's anchors, so its 0.3 to 0.7 across and 0.3 to 0.5 up
        // are measured in the new box, and it takes the same place in either popup. If the picture
        // or the box is gone, nothing moves.
        parts.popup->onWillShow.Attach(parts.popup, [pictureRef, content] {
            if (engine::Image* image = pictureRef.Get(); image && content)
                image->transform()->SetParent(content.Get(), false);
        });
    }
    for (const char* name : {"ThanksPopup", "CustomThanksPopup"}) {
        PopupParts thanks = MakePopup(name, go->transform(), "THANK YOU!", "You are playing the newest version.");
        engine::Ref<Checker> ref(checker);
        engine::Button* ok =
            TapBox(std::string(name) + "Ok", thanks.content, {0.3f, 0.05f}, {0.7f, 0.2f}, kAction, "OK", 44.0f);
        ok->onClick.Attach(checker, [ref] {
            if (Checker* c = ref.Get()) c->CloseCongratsPopup();
        });
        checker->congratsPopups.emplace_back(thanks.popup);
    }
    // The check runs once the first level is in, as the update popup holds that level's stick.
    engine::Ref<GameObject> sleeping(go);
    // Runs for each scene that loads. A scene without a level leaves the checker asleep, and the
    // next load tries again; once it is awake, activeSelf() makes later loads return at once. The
    // Ref covers a load that comes after the checker's object is gone.
    engine::SceneManager::sceneLoaded().Attach(go, [sleeping](engine::Scene, engine::LoadSceneMode) {
        GameObject* object = sleeping.Get();
        if (!object || object->activeSelf() || !engine::FindObjectOfType<Scripts::Managers::Level>()) return;
        object->SetActive(true);
    });
}

void BuildRater(engine::RectTransform* canvas) {
    GameObject* go = Rect("AppRater", canvas, Vector2::zero, Vector2::one)->gameObject();
    go->SetActive(false);
    PopupParts parts = MakePopup("RatePopup", go->transform(), "ENJOYING THE GAME?", "Rate us on the store!");
    engine::Transform* holder = Rect("RateCloseHolder", parts.content, {0.86f, 0.86f}, {0.98f, 0.98f});
    parts.popup->closeButton = TapBox("RateClose", holder, Vector2::zero, Vector2::one, kClose, "X");
    auto* rater = go->AddComponent<AppRater>();
    rater->popup = parts.popup;
    engine::Ref<AppRater> ref(rater);
    engine::Button* rate = TapBox("RateButton", parts.content, {0.2f, 0.05f}, {0.8f, 0.2f}, kAction, "RATE", 44.0f);
    rate->onClick.Attach(rater, [ref] {
        if (AppRater* r = ref.Get()) r->OpenStoragePage();
    });
    parts.popup->closeButton->onClick.Attach(rater, [ref] {
        if (AppRater* r = ref.Get()) r->CloseButtonClick();
    });
    // Comes last because the rater wakes here, and by then its popup and both handlers must be
    // set.
    go->SetActive(true);
}

}  // namespace

void BuildAppServiceScreens() {
    engine::RectTransform* canvas = OverlayCanvas("AppServiceCanvas", kAppServiceCanvasOrder);
    canvas->gameObject()->SetLayer(kUiLayer);
    BuildVersionCheck(canvas);
    BuildRater(canvas);
}

}  // namespace Game::Content::Ui
