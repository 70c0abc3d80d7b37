/*
 * Assembles the producers the tests run on, together with their storages and one shared item pool.
 * MakeBench comes first, because it builds the world and sets the pool pointer that TakeOne and
 * FeedInput dereference. MakeProducer then wires up an inactive building, and Start activates it
 * and runs its first frame. Items leave the pool, fly into a producer's output storage and go back
 * to the same pool through TakeOne.
 */
#pragma once
// The "producer bench": producers with their storages and a pooled item template, on top of the
// buildings fixture's world.
#include "framework/core/pools/ZObjectPool.h"
#include "game/buildings/Crafter.h"
#include "game/buildings/HandmadeController.h"
#include "game/buildings/HandmadeProducer.h"
#include "game/buildings/MoneyProducer.h"
#include "game/buildings/Producer.h"
#include "game/buildings/TileMachine.h"
#include "game/buildings/Warehouse.h"
#include "game/carrying/items/ResourceItem.h"
#include "game/carrying/storages/InputStorage.h"
#include "game/carrying/storages/OutputStorage.h"

#include "BuildingTestSupport.h"

namespace building_testing {

class ProducerTest : public BuildingTest {
protected:
    // The currencies stand before the item templates because members are initialised in
    // declaration order and ItemTemplate copies these pointers.
    std::shared_ptr<Currency> dough = MakeCurrency("dough");
    std::shared_ptr<Currency> pizza = MakeCurrency("pizza");
    engine::Prefab doughItem = ItemTemplate("Dough", dough);
    engine::Prefab pizzaItem = ItemTemplate("Pizza", pizza);
    ZorvStudio::ZObjectPool* pool = nullptr;

    // The lambda holds its own shared pointer to the currency, so each item built from the
    // template carries that same currency object and the prefab keeps it alive.
    static engine::Prefab ItemTemplate(const std::string& name, std::shared_ptr<Currency> currency) {
        return engine::Prefab(name, [currency](engine::Transform* parent) {
            engine::GameObject* go = engine::GameObject::Create("item", parent);
            go->AddComponent<ResourceItem>()->currency = currency;
            return go;
        });
    }

    void MakeBench() {
        MakeWorld();
        engine::GameObject* go = engine::GameObject::Create("Pool");
        go->SetActive(false);
        pool = go->AddComponent<ZorvStudio::ZObjectPool>(
            std::vector<ZorvStudio::InitObject>{{doughItem, 0}, {pizzaItem, 0}});
        // Activated last, once the component has its list of templates.
        go->SetActive(true);
    }

    // A producer of the given kind, saved unlocked (so idle from its start) unless `locked`.
    template <typename T>
    T* MakeProducer(const std::string& id, float period, int amount, int capacity, bool locked = false) {
        // The id doubles as the name of the item and the key of the saved record, so two producers
        // in one test need different ids.
        auto item = MakeItem(id, 100, {});
        item->produceDuration = period;
        item->outputCapacity = capacity;
        item->inputCapacity = 5;
        item->produceItem = {doughItem, amount};
        item->craftItem.yieldResource = pizzaItem;
        item->craftItem.resource = doughItem;
        item->craftItem.amount = 1;
        if (!locked) {
            Record saved(true, true, item);
            // Equals the 100 given to MakeItem.
            saved.cost.paidAmount = 100;
            // The record is saved before the building exists, so that it is already there when the
            // building starts.
            SaveBefore(id, saved);
        }
        engine::GameObject* root = engine::GameObject::Create(id);
        // Stays inactive while the fields below are filled in, so activation in Start meets a
        // fully wired building.
        root->SetActive(false);
        root->AddComponent<ZorvStudio::UniqueIdComponent>()->uniqueId = id;
        auto* producer = root->AddComponent<T>();
        producer->buildingItem = item;
        producer->itemTemplate = doughItem;
        producer->resourcesSpawnPoint = engine::GameObject::Create("Spawn", root->transform())->transform();
        producer->outputStorage =
            engine::GameObject::Create("Output", root->transform())->AddComponent<OutputStorage>();
        // A compile-time branch: an ordinary if would not compile for a producer type without the
        // crafter's input storage and points.
        if constexpr (std::is_base_of_v<Crafter, T>) {
            // Replaces the dough set above, since a crafter turns dough into pizza.
            producer->itemTemplate = pizzaItem;
            producer->inputStorage =
                engine::GameObject::Create("Input", root->transform())->AddComponent<InputStorage>();
            producer->craftingPoint = engine::GameObject::Create("Crafting", root->transform())->transform();
            producer->exitPoint = engine::GameObject::Create("Exit", root->transform())->transform();
            producer->exitPoint.Get()->SetLocalPosition({0.0f, 0.0f, 1.0f});
        }
        return producer;
    }
    // The step matters: activation alone leaves the building awake but not started. One frame has
    // therefore already passed when this returns.
    void Start(engine::Behaviour* producer) {
        producer->gameObject()->SetActive(true);
        Step();
    }

    // Counts landed items only. An item still flying is in InFlight, so a check on everything
    // produced adds the two.
    static int Stored(const Producer& p) { return static_cast<int>(p.outputStorage.Get()->items.size()); }
    static int InFlight(const Producer& p) { return p.outputStorage.Get()->inAirItemCount(); }
    // Seconds of 60 fps frames.
    void Run(float seconds) { Step(static_cast<int>(seconds * 60.0f + 0.5f)); }

    // Takes the newest stored item and returns it to the pool, as a carrier would.
    bool TakeOne(Producer& p) {
        // Null when nothing is stored; the pool is then left alone and the caller gets false.
        ResourceItem* item = p.outputStorage.Get()->TakeLastItem();
        if (!item) return false;
        pool->DestroyObject(item->gameObject());
        return true;
    }
    // Puts a new dough straight into a crafter's input.
    void FeedInput(Crafter& c) {
        // Skips the carrier. The item is added by a coroutine on the input storage, so tests run
        // some frames before counting the input.
        engine::GameObject* go = pool->CreateObject(doughItem);
        c.inputStorage.Get()->StartCoroutine(c.inputStorage.Get()->AddItem(go->GetComponent<ResourceItem>(), 0.0f));
    }
};

}  // namespace building_testing
