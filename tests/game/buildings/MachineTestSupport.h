/*
 * Builds a small pizza line in code and drives it frame by frame, for tests of the machine. A test
 * calls Build, changes settings on the still inactive machine, then calls Start, which activates
 * it and runs one frame. Dough then goes from AddDough into the input, onto a carrier that follows
 * the spline past its distance triggers, and through the end event into the output. The engine
 * owns the scene objects; the fixture and Line keep plain pointers, which dangle once the engine
 * is reset.
 */
#pragma once
// "One machine": a straight path of length 10 (its end point at the first `endSizes` entry),
// three carriers with fixed stations (toppings of workers 0, 1 and 2 at 2, 4 and 6, the bake at
// L - 2.5), `pizzaTime` 1, an input of 5 and an output of 2, all sauce workers awake; 60 fps.
// BuildLine adds further lines of the same make ("two machines").
#include <gtest/gtest.h>
#include <memory>
#include <string>
#include <vector>
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/rendering/Material.h"
#include "engine/core/rendering/Renderer.h"
#include "engine/splines/Spline.h"
#include "engine/splines/SplineFollower.h"
#include "game/buildings/BuildingSeams.h"
#include "game/buildings/machine/Machine.h"
#include "game/buildings/machine/MachineSlot.h"
#include "game/buildings/machine/PlayerTranslate.h"
#include "game/buildings/machine/SauceParticle.h"
#include "game/carrying/CarryingSeams.h"
#include "game/carrying/items/ResourceItem.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/carrying/storages/OutputStorage.h"
#include "game/state/catalogue/Currency.h"
#include "tests/support/TempFolder.h"
#include "tests/support/game/FakeOnboarding.h"
#include "tests/support/game/WalletFixture.h"

namespace machine_testing {

using namespace Game::Scripts;
using namespace ZorvStudio::ArcadeIdleSystem;
// Run counts in sixtieths of a second too, so the two must be changed together.
constexpr float kFrame = 1.0f / 60.0f;

using game_testing::MakeCurrency;

using FakeShifting = game_testing::FakeOnboarding;

// A fresh engine over a temporary folder.
class PlainWorld : public ::testing::Test {
protected:
    // Comes before the engine, which needs its path when built and must be destroyed before the
    // folder goes.
    engine::testing::TempFolder folder;
    engine::LogCapture log;
    // Held by pointer so that a test can reset it and go on in a fresh engine over the same
    // folder, once for each case of a table.
    std::unique_ptr<engine::Engine> engine =
        std::make_unique<engine::Engine>(engine::EngineSettings{folder.path().string()});
};

// One machine line's parts (the fixture's own line is also spread over its members).
struct Line {
    // None of these pointers owns anything; they are valid as long as the engine that created the
    // objects.
    engine::GameObject* root = nullptr;
    Machine* machine = nullptr;
    engine::Spline* spline = nullptr;
    InputStorage* input = nullptr;
    OutputStorage* output = nullptr;
    std::vector<MachineSlot*> slots;
    std::vector<engine::SplineFollower*> followers;
    engine::MeshRenderer* belt = nullptr;
};

// The machine on top of `World`, which holds `engine`.
template <typename World>
class MachineFixture : public World {
protected:
    // Shared and made once for each fixture, so the currencies outlive an engine that is reset,
    // and a test can compare an item's currency by pointer.
    std::shared_ptr<Currency> dough = MakeCurrency("dough");
    std::shared_ptr<Currency> baked = MakeCurrency("bakedPizza");
    Machine* machine = nullptr;
    engine::Spline* spline = nullptr;
    InputStorage* input = nullptr;
    OutputStorage* output = nullptr;
    std::vector<MachineSlot*> slots;
    std::vector<engine::SplineFollower*> followers;
    engine::MeshRenderer* belt = nullptr;
    FakeShifting* shifting = nullptr;

    engine::GameObject* root = nullptr;

    // Leaves the root inactive so that a test can still change the machine before Start. Calling
    // it again after an engine reset replaces each of the pointers copied from the line.
    void Build(int carriers = 3) {
        engine::GameObject* fakes = engine::GameObject::Create("Fakes");
        shifting = fakes->AddComponent<FakeShifting>();
        // The base class depends on a template parameter, so "this->" is needed to find engine and
        // "template" to parse the call. The fake is installed before the line is built, so it is
        // there when the machine starts.
        this->engine->template GetSubsystem<BuildingSeams>().onboarding = shifting;
        Line line = BuildLine("Machine", carriers);
        root = line.root;
        machine = line.machine;
        spline = line.spline;
        input = line.input;
        output = line.output;
        slots = line.slots;
        followers = line.followers;
        belt = line.belt;
    }

    // A line of its own (inactive until its root is set active), e.g. a second machine.
    Line BuildLine(const std::string& name, int carriers = 3) {
        Line line;
        line.root = engine::GameObject::Create(name);
        // Activation has to wait until the parts below are wired together; Start does it for the
        // fixture's own line.
        line.root->SetActive(false);
        Machine* m = line.machine = line.root->AddComponent<Machine>();
        m->pizzaTime = 1.0f;
        // Both lists are read by the same length index: at index 0 the belt is 6 long and the end
        // point stands at 10, at index 2 they are 10 and 14.
        m->tileSizes = {6.0f, 8.0f, 10.0f};
        m->endSizes = {10.0f, 12.0f, 14.0f};
        m->bakedPizza = baked;
        m->sauces = {true, true, true};

        engine::GameObject* path = engine::GameObject::Create("Path", line.root->transform());
        engine::Spline* lineSpline = line.spline = path->AddComponent<engine::Spline>();
        lineSpline->SetType(engine::SplineType::Linear);
        lineSpline->AddPoint(engine::Vector3::zero);
        engine::GameObject* end = engine::GameObject::Create("End", path->transform());
        // The second point is tied to a transform, not a fixed position, so moving End makes the
        // path longer.
        lineSpline->AddPoint(end->transform());
        m->lineSpline = lineSpline;
        m->splineEndPoint = end->transform();

        engine::GameObject* beltObject = engine::GameObject::Create("Belt", line.root->transform());
        line.belt = beltObject->AddComponent<engine::MeshRenderer>();
        line.belt->SetSharedMaterials({std::make_shared<engine::Material>(), std::make_shared<engine::Material>()});
        m->tileRenderer = line.belt;

        line.input = engine::GameObject::Create("Input", line.root->transform())->AddComponent<InputStorage>();
        line.input->capacity = 5;
        line.input->currency = dough;
        line.input->isMachine = true;
        m->inputStorage = line.input;
        line.output = engine::GameObject::Create("Output", line.root->transform())->AddComponent<OutputStorage>();
        line.output->capacity = 2;
        line.output->isMachineOutput = true;
        // The output and its machine point at each other, as do the slots and the machine below.
        line.output->machine = m;

        for (int i = 0; i < carriers; ++i) {
            engine::GameObject* go = engine::GameObject::Create("Carrier" + std::to_string(i), line.root->transform());
            auto* follower = go->AddComponent<engine::SplineFollower>();
            follower->SetSpline(lineSpline);
            // Off until the carrier has a pizza to move; an empty carrier stays at distance 0.
            follower->SetEnabled(false);
            auto* slot = go->AddComponent<MachineSlot>();
            slot->machine = m;
            slot->outputStorage = line.output;
            slot->splineController = follower;
            // The callbacks hold a Ref and test it before use, so one that fires after its slot
            // was destroyed does nothing.
            engine::Ref<MachineSlot> ref(slot);
            // Added at 0 as a placeholder: the machine moves the bake to 2.5 before the path's
            // end, which is 7.5 on a path of 10.
            follower->AddTriggerAtDistance(0.0f, [ref] {
                if (ref) ref.Get()->PizzaBake();
            });
            for (int k = 0; k < 3; ++k)
                follower->AddTriggerAtDistance(2.0f + 2.0f * k, [ref, k] {
                    // k is captured by value, so each trigger keeps its own number: 0 at distance
                    // 2, 1 at 4 and 2 at 6.
                    if (ref) ref.Get()->PizzaModelOpen(k);
                });
            follower->onEndReached.Attach([ref] {
                if (ref) ref.Get()->OnEndReached();
            });
            m->machineSlots.emplace_back(slot);
            line.slots.push_back(slot);
            line.followers.push_back(follower);
        }
        return line;
    }

    void Start() {
        root->SetActive(true);
        // One frame, so that the parts have started before a test looks at them.
        Step();
    }
    void Step(int frames = 1) {
        for (int i = 0; i < frames; ++i) this->engine->Step(kFrame);
    }
    // Rounded to whole frames: 0.45 s is 27 steps and 1.1 s is 66.
    void Run(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    ResourceItem* AddDough(int value = 1) { return AddDoughTo(*input, value); }
    ResourceItem* AddDoughTo(InputStorage& into, int value = 1) {
        engine::GameObject* go = engine::GameObject::Create("Dough");
        auto* item = go->AddComponent<ResourceItem>();
        item->currency = dough;
        item->value = value;
        // The item enters through a coroutine, so it is not to be counted as stored at once; tests
        // that need it there step two frames first.
        into.StartCoroutine(into.AddItem(item, 0.0f));
        return item;
    }
    // Counts landed items; those still flying are in inAirItemCount.
    int Stored(const Storage& s) const { return static_cast<int>(s.items.size()); }
    int BusyCarriers() const {
        int n = 0;
        for (MachineSlot* s : slots) n += s->IsBusy() ? 1 : 0;
        return n;
    }
    // Frames from now until the line holds a pizza.
    int FramesUntilHandOver(int limit = 600) {
        // Any change ends the wait, so a delivery that lowers the count would end it too. Callers
        // use it while no pizza is about to arrive; with no change in 600 frames, 10 s, the result
        // is -1.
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
