#pragma once
// "One machine": a straight path of length 10 (its end point at the first `endSizes` entry),
// three carriers with fixed stations (toppings of workers 0, 1 and 2 at 2, 4 and 6, the bake at
// L - 2.5), `pizzaTime` 1, an input of 5 and an output of 2, all sauce workers awake; 60 fps.
#include <memory>
#include <string>
#include <vector>
#include <gtest/gtest.h>
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Material.h"
#include "engine/core/Renderer.h"
#include "engine/splines/Spline.h"
#include "engine/splines/SplineFollower.h"
#include "game/buildings/machine/Machine.h"
#include "game/buildings/machine/MachineSlot.h"
#include "game/buildings/machine/PlayerTranslate.h"
#include "game/buildings/machine/SauceParticle.h"
#include "game/carrying/CarryingSeams.h"
#include "game/carrying/items/ResourceItem.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/carrying/storages/OutputStorage.h"
#include "game/state/catalogue/Currency.h"
#include "game/state/managers/ManagerInterfaces.h"
#include "tests/support/TempFolder.h"

namespace machine_testing {

using namespace Game::Scripts;
using namespace ZorvStudio::ArcadeIdleSystem;
constexpr float kFrame = 1.0f / 60.0f;

inline std::shared_ptr<Currency> NewCurrency(const std::string& id) {
    auto c = std::make_shared<Currency>();
    c->id = id;
    return c;
}

// Records the onboarding calls of the machine line and its workers.
class FakeShifting : public engine::Behaviour, public Game::Scripts::Managers::IOnBoarding {
public:
    int shiftCalls = 0;
    std::vector<std::string> calls;
    void ZoneCompleteShort(engine::Transform*) override {}
    void ShowMultipleTargets(int) override {}
    void UpdateShiftingItems() override { ++shiftCalls; }
    void AddTarget(engine::Transform* t, float distance, float camera, bool state, bool real) override {
        calls.push_back("target " + Name(t) + " " + std::to_string(distance) + " " + std::to_string(camera) + " " +
                        std::to_string(state) + std::to_string(real));
    }
    void SetArrowsActivity(bool player, bool zone, engine::Transform* look) override {
        calls.push_back("arrows " + std::to_string(player) + std::to_string(zone) + " " + Name(look));
    }
    void SetAllArrowsActivity(bool state) override { calls.push_back("all arrows " + std::to_string(state)); }
    void SetTempTutorial(bool state, engine::Transform* t) override {
        calls.push_back("temp " + std::to_string(state) + " " + Name(t));
    }
    static std::string Name(engine::Transform* t) { return t ? t->gameObject()->name() : "none"; }
};

// A fresh engine over a temporary folder.
class PlainWorld : public ::testing::Test {
protected:
    engine::testing::TempFolder folder;
    engine::LogCapture log;
    std::unique_ptr<engine::Engine> engine = std::make_unique<engine::Engine>(engine::EngineSettings{folder.path().string()});
};

// The machine on top of `World`, which holds `engine`.
template <typename World>
class MachineFixture : public World {
protected:
    std::shared_ptr<Currency> dough = NewCurrency("dough");
    std::shared_ptr<Currency> baked = NewCurrency("bakedPizza");
    Machine* machine = nullptr;
    engine::Spline* spline = nullptr;
    InputStorage* input = nullptr;
    OutputStorage* output = nullptr;
    std::vector<MachineSlot*> slots;
    std::vector<engine::SplineFollower*> followers;
    engine::MeshRenderer* belt = nullptr;
    FakeShifting* shifting = nullptr;

    engine::GameObject* root = nullptr;

    void Build(int carriers = 3) {
        engine::GameObject* fakes = engine::GameObject::Create("Fakes");
        shifting = fakes->AddComponent<FakeShifting>();
        this->engine->template GetSubsystem<CarryingSeams>().onboarding = shifting;

        root = engine::GameObject::Create("Machine");
        root->SetActive(false);
        machine = root->AddComponent<Machine>();
        machine->pizzaTime = 1.0f;
        machine->tileSizes = {6.0f, 8.0f, 10.0f};
        machine->endSizes = {10.0f, 12.0f, 14.0f};
        machine->bakedPizza = baked;
        machine->sauces = {true, true, true};

        engine::GameObject* path = engine::GameObject::Create("Path", root->transform());
        spline = path->AddComponent<engine::Spline>();
        spline->SetType(engine::SplineType::Linear);
        spline->AddPoint(engine::Vector3::zero);
        engine::GameObject* end = engine::GameObject::Create("End", path->transform());
        spline->AddPoint(end->transform());
        machine->lineSpline = spline;
        machine->splineEndPoint = end->transform();

        engine::GameObject* beltObject = engine::GameObject::Create("Belt", root->transform());
        belt = beltObject->AddComponent<engine::MeshRenderer>();
        belt->SetSharedMaterials({std::make_shared<engine::Material>(), std::make_shared<engine::Material>()});
        machine->tileRenderer = belt;

        input = engine::GameObject::Create("Input", root->transform())->AddComponent<InputStorage>();
        input->capacity = 5;
        input->currency = dough;
        input->isMachine = true;
        machine->inputStorage = input;
        output = engine::GameObject::Create("Output", root->transform())->AddComponent<OutputStorage>();
        output->capacity = 2;
        output->isMachineOutput = true;
        output->machine = machine;

        for (int i = 0; i < carriers; ++i) {
            engine::GameObject* go = engine::GameObject::Create("Carrier" + std::to_string(i), root->transform());
            auto* follower = go->AddComponent<engine::SplineFollower>();
            follower->SetSpline(spline);
            follower->SetEnabled(false);
            auto* slot = go->AddComponent<MachineSlot>();
            slot->machine = machine;
            slot->outputStorage = output;
            slot->splineController = follower;
            engine::Ref<MachineSlot> ref(slot);
            follower->AddTriggerAtDistance(0.0f, [ref] { if (ref) ref.Get()->PizzaBake(); });
            for (int m = 0; m < 3; ++m)
                follower->AddTriggerAtDistance(2.0f + 2.0f * m, [ref, m] { if (ref) ref.Get()->PizzaModelOpen(m); });
            follower->onEndReached.Attach([ref] { if (ref) ref.Get()->OnEndReached(); });
            machine->machineSlots.emplace_back(slot);
            slots.push_back(slot);
            followers.push_back(follower);
        }
    }

    void Start() {
        root->SetActive(true);
        Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) this->engine->Step(kFrame);
    }
    void Run(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    ResourceItem* AddDough(int value = 1) {
        engine::GameObject* go = engine::GameObject::Create("Dough");
        auto* item = go->AddComponent<ResourceItem>();
        item->currency = dough;
        item->value = value;
        input->StartCoroutine(input->AddItem(item, 0.0f));
        return item;
    }
    int Stored(const Storage& s) const { return static_cast<int>(s.items.size()); }
    int BusyCarriers() const {
        int n = 0;
        for (MachineSlot* s : slots) n += s->IsBusy() ? 1 : 0;
        return n;
    }
    // Frames from now until the line holds a pizza.
    int FramesUntilHandOver(int limit = 600) {
        const int before = machine->itemCount;
        for (int f = 1; f <= limit; ++f) {
            Step();
            if (machine->itemCount != before) return f;
        }
        return -1;
    }
};

using MachineTest = MachineFixture<PlainWorld>;

}  // namespace machine_testing
