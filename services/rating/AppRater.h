#pragma once
// Asks the store's in-app review for a rating once the tutorial is over and the player has played
// a remote number of seconds ("appRatingDuration", frame time: pauses do not count). When the
// review API reports an error, the component's own popup asks instead; its rate button opens the
// store page. Once the store page was opened the prompt never counts again; once the own popup
// was shown, the component switches itself off at the next start.
//
// The record is saved under "AppRater" in the preferences' file "PersistData".
#include <string>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/routines/MonoBehaviour.h"
#include "framework/ui/Popup.h"
#include "services/rating/AppRaterPersistData.h"

namespace ZorvStudio::Utilities::AppRating {

class AppRater : public engine::MonoBehaviour {
public:
    enum class ShowType { Time = 0, LevelBased = 1 };
    static constexpr const char* DataKey = "AppRater";
    static constexpr const char* DataFile = "PersistData";
    static constexpr const char* kStorePageForm = "https://play.google.com/store/apps/details?id=";

    ShowType showType = ShowType::Time;
    float showAfterTime = 600.0f;
    float closeButtonDelay = 4.0f;
    engine::Ref<Popup> popup;      // found among the children at creation when unset
    std::string storePageAddress;  // made at start from the app's identifier

    void Awake() override;
    void Start() override;
    void OnEnable() override;
    void OnDisable() override;
    void Update() override;

    void OnTutorialFinished();
    void OpenStoragePage();
    void CloseButtonClick() {}

    const AppRaterPersistData& persistData() const { return _persistData; }
    bool shouldStartTimer() const { return _shouldStartTimer; }
    double timer() const { return _timer; }

private:
    void LoadAndDecide();
    void Save() const;
    void RequestReview();
    void OnPopupWillShow();
    void OnPopupDidShow();
    void OnPopupDidHide();

    double _timer = 0.0;  // a float would drift by a tenth of a second over ten minutes of frames
    bool _shouldStartTimer = false;
    bool _isTutorialFinished = false;
    bool _didFired = false;
    bool _loaded = false;
    AppRaterPersistData _persistData;
    engine::EventHandle _willShow{};
    engine::EventHandle _didShow{};
    engine::EventHandle _didHide{};
};

}  // namespace ZorvStudio::Utilities::AppRating
