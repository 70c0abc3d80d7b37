#pragma once
// One floating piece of an amount flying to its currency's HUD counter along a three-point spline;
// it credits its share when it arrives (or, cut short, when it goes).
#include <memory>
#include <string>

#include "engine/core/Ref.h"
#include "engine/routines/MonoBehaviour.h"
#include "engine/splines/SplineFollower.h"
#include "game/state/catalogue/Currency.h"

namespace ZorvStudio::ArcadeIdleSystem {

class FloaterCurrency : public engine::MonoBehaviour {
public:
    static constexpr int kStartPoint = 0;
    static constexpr int kHalfPoint = 1;
    static constexpr int kEndPoint = 2;

    engine::Ref<engine::SplineFollower> splineController;  // follows a spline of three points
    std::shared_ptr<Currency> currency;
    float halfPointDistance = 1.0f;
    float firstSpeed = 1.0f;
    float secondSpeed = 1.0f;

    void Init(const engine::Vector3& position, int value);
    void OnControlPointPassed(int index);
    void OnHalfComplete() { ChangeSpeed(secondSpeed); }
    void OnMoveComplete();
    void ChangeSpeed(float speed);
    // The world position of the counter of a currency id.
    engine::Vector3 GetTarget(const std::string& id) const;
    int value() const { return _value; }
    // A piece that goes before it arrives (an unload) still credits its share.
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

    // Whether any piece of the current engine is on its way (active and enabled): a count, not a
    // search of the scenes, as the HUD asks every frame.
    static bool AnyInFlight();

private:
    void Credit();

    int _value = 0;
    bool _credited = true;  // nothing to credit until Init
};

}  // namespace ZorvStudio::ArcadeIdleSystem
