#pragma once
// Flies pooled money icons from a world object to the HUD's money counter; each credits its value
// times the player's money multiplier when it arrives.
#include <string_view>

#include "engine/camera/Camera.h"
#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector3.h"
#include "engine/ui/RectTransform.h"
#include "framework/core/events/Singleton.h"

namespace ZorvStudio::ArcadeIdleSystem {

class CurrencySender : public Singleton<CurrencySender> {
public:
    static constexpr std::string_view kObjectName = "CurrencySender";
    static constexpr float kSpread = 55.0f;  // icons start within this of the object's point

    engine::Prefab moneyUI;  // the icon, from ZObjectPool
    float spriteMoveDuration = 0.5f;
    float spriteScaleSize = 2.7729f;
    bool rotateUI = false;
    engine::Vector3 rotateVec;
    engine::Ref<engine::Transform> moneyTransform;  // the money counter

    void Start() override { GetRefs(); }
    void GetRefs();
    // howMany icons from the screen point of `from`, each worth value x multiplier (truncated).
    void SendMoneyToUI(engine::Transform& from, int howMany, int value);
    void SetMoneySending(bool b) { _isMoneySendDisabled = b; }
    bool isMoneySendDisabled() const { return _isMoneySendDisabled; }
    // The sample rectangle placed where the object shows on the money canvas.
    engine::RectTransform* CalculateUIMoneyTransform(engine::Transform& t);

private:
    engine::Ref<engine::RectTransform> _moneyCanvasTransform;
    engine::Ref<engine::Camera> _mainCamera;
    engine::Ref<engine::RectTransform> _sampleRectTrans;
    bool _isMoneySendDisabled = false;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
