/*
 * Flies a piece to a HUD icon and pays its value into the wallet once. Init lays the spline and
 * sets up the follower, whose control-point events drive the rest: the middle point switches the
 * speed, the last one credits and destroys the object. Credit is reached from arrival, from a
 * failed Init and from destruction, and _credited lets just the first of them pay. Separately,
 * enabling and disabling keep a per-engine count that AnyInFlight reads.
 */
#include "game/carrying/money/FloaterCurrency.h"

#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Subsystem.h"
#include "game/carrying/CarryingSeams.h"
#include "game/state/managers/FeedbackManager.h"
#include "game/state/wallet/IdleInventory.h"

namespace ZorvStudio::ArcadeIdleSystem {

using engine::Vector3;

namespace {

// The live pieces of one engine.
struct Flights final : engine::Subsystem {
    explicit Flights(engine::Engine&) {}
    uint32_t stages() const override { return 0; }
    void Run(engine::FrameStage) override {}
    int live = 0;
};

}  // namespace

void FloaterCurrency::OnEnable() {
    if (engine::Engine* e = engine::Engine::Current()) ++e->GetSubsystem<Flights>().live;
}

void FloaterCurrency::OnDisable() {
    if (engine::Engine* e = engine::Engine::Current())
        if (Flights* flights = e->FindSubsystem<Flights>()) --flights->live;
}

bool FloaterCurrency::AnyInFlight() {
    engine::Engine* e = engine::Engine::Current();
    Flights* flights = e ? e->FindSubsystem<Flights>() : nullptr;
    return flights && flights->live > 0;
}

void FloaterCurrency::Init(const Vector3& p, int value) {
    if (auto* feedback = Game::Scripts::Managers::FeedbackManager::Instance())
        feedback->GenerateHaptic(Game::Scripts::Managers::HapticType::LightImpact);
    // From here the piece owes its value. This comes before the path check because the failure
    // branch calls Credit.
    _value = value;
    _credited = false;
    engine::SplineFollower* follower = splineController.Get();
    engine::Spline* path = follower ? follower->spline() : nullptr;
    if (!follower || !path || path->pointCount() < 3) {
        engine::Log::Error(
            "FloaterCurrency: its follower needs a spline of three points; the share is credited at once.");
        Credit();
        engine::Object::Destroy(gameObject());
        return;
    }
    ChangeSpeed(firstSpeed);
    const engine::Vector2 r = engine::Random::insideUnitCircle();
    path->SetPoint(kStartPoint, p);
    // The bend lies in a random direction around the start, up to 1.5 times halfPointDistance
    // away: with a distance of 2 and r of (0.6, -0.8) the offset is (1.8, -2.4). Its z is 0
    // whatever p.z is.
    path->SetPoint(kHalfPoint,
                   Vector3(p.x + r.x * halfPointDistance * 1.5f, p.y + r.y * halfPointDistance * 1.5f, 0.0f));
    path->SetPoint(kEndPoint, GetTarget(currency ? currency->id : std::string()));
    follower->SetPercent(0.0f);
    follower->onControlPointPassed.Attach(this, &FloaterCurrency::OnControlPointPassed);
}

void FloaterCurrency::OnControlPointPassed(int index) {
    if (index == kHalfPoint)
        OnHalfComplete();
    else if (index == kEndPoint)
        OnMoveComplete();
}

void FloaterCurrency::ChangeSpeed(float speed) {
    if (engine::SplineFollower* follower = splineController.Get()) follower->followSpeed = speed;
}

void FloaterCurrency::Credit() {
    if (_credited) return;
    // Set before the wallet is called, so a call arriving from inside EarnMoney would not pay
    // again.
    _credited = true;
    IdleInventory::EarnMoney(_value, currency);
}

void FloaterCurrency::OnMoveComplete() {
    Credit();
    engine::Object::Destroy(gameObject());
}

void FloaterCurrency::OnDestroy() {
    if (!engine::Application::isQuitting()) Credit();
}

// An id other than diamond and ticket gets the money icon. Without a menu or an icon the target is
// the world origin, so the flight still has an end point.
Vector3 FloaterCurrency::GetTarget(const std::string& id) const {
    ICurrencyMenu* menu = CarryingSeams::CurrencyMenu();
    if (!menu) return Vector3::zero;
    engine::Transform* icon = nullptr;
    if (id == "diamond") {
        icon = menu->diamondIcon();
    } else if (id == "ticket") {
        if (!menu->InitTicketCounter(currency))
            engine::Log::Warning(
                "FloaterCurrency: the menu has no counter for the ticket currency; flying to the ticket icon.");
        icon = menu->ticketIcon();
    } else {
        icon = menu->moneyIcon();
    }
    return icon ? icon->position() : Vector3::zero;
}

}  // namespace ZorvStudio::ArcadeIdleSystem
