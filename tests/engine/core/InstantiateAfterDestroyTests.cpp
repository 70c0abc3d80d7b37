// A copy made after another of its template was destroyed takes the storage the first one left
// (object blocks, component and child lists), yet is a new object in everything a game can see.
#include <gtest/gtest.h>

#include <atomic>
#include <cstdlib>
#include <new>

#include "engine/core/Engine.h"
#include "engine/core/Event.h"
#include "engine/core/GameObject.h"
#include "engine/core/Prefab.h"
#include "engine/core/rendering/MeshFilter.h"
#include "engine/core/rendering/Renderer.h"
#include "tests/engine/core/Recorder.h"

using namespace engine;
using enginetest::CountOf;
using enginetest::Journal;
using enginetest::Recorder;

#if defined(__SANITIZE_ADDRESS__)
constexpr bool kCountsAllocations = false;  // the sanitizer's own allocator stays in place
#else
constexpr bool kCountsAllocations = true;
namespace {
std::atomic<long> g_allocations{0};
// Out of line, so the compiler does not pair the replaced operator new with free() and complain.
[[gnu::noinline]] void Release(void* p) noexcept { std::free(p); }
}  // namespace
void* operator new(std::size_t size) {
    g_allocations.fetch_add(1, std::memory_order_relaxed);
    if (void* p = std::malloc(size ? size : 1)) return p;
    throw std::bad_alloc();
}
void operator delete(void* p) noexcept { Release(p); }
void operator delete(void* p, std::size_t) noexcept { Release(p); }
#endif

namespace {

constexpr float kFrame = 1.0f / 60.0f;

class Item : public Behaviour {
public:
    int value = 0;
};

// An item as the game's pools hold them: a behaviour on the root, folders with looks under it.
Prefab ItemTemplate(Journal* journal) {
    return Prefab("Item", [journal](Transform* parent) {
        GameObject* go = GameObject::Create("Item", parent);
        go->AddComponent<Item>()->value = 1;
        if (journal) go->AddComponent<Recorder>(journal, "item");
        for (const char* name : {"Raw", "Baked", "Box"}) {
            GameObject* folder = GameObject::Create(name, go->transform());
            GameObject* look = GameObject::Create("Look", folder->transform());
            look->AddComponent<MeshFilter>()->mesh = Mesh::Primitive(PrimitiveShape::Cube);
            look->AddComponent<MeshRenderer>();
        }
        return go;
    });
}

TEST(InstantiateAfterDestroy, TheNextCopyIsAFreshObject) {
    Journal journal;
    Engine engine;
    const Prefab templ = ItemTemplate(&journal);
    GameObject* first = Instantiate(templ);
    Item* item = first->GetComponent<Item>();
    item->value = 42;
    GameObject::Create("Extra", first->transform());  // added in play, not by the template
    Event<> ping;
    int pinged = 0;
    ping.Attach(item, [&] { ++pinged; });
    const Ref<GameObject> oldObject(first);
    const Ref<Item> oldItem(item);
    const Ref<Transform> oldTransform(first->transform());
    const uint32_t oldIds[] = {first->GetInstanceID(), item->GetInstanceID(), first->transform()->GetInstanceID()};
    engine.Step(kFrame);

    Object::Destroy(first);
    engine.Step(kFrame);
    EXPECT_EQ(CountOf(journal, "item.OnDestroy"), 1);
    EXPECT_EQ(oldObject.status(), RefStatus::Destroyed);

    GameObject* second = Instantiate(templ);
    ASSERT_NE(second, nullptr);
    for (uint32_t id : oldIds) {
        EXPECT_NE(second->GetInstanceID(), id);
        EXPECT_NE(second->GetComponent<Item>()->GetInstanceID(), id);
        EXPECT_NE(second->transform()->GetInstanceID(), id);
    }
    // Handles to the first never reach the second, wherever the second was built.
    EXPECT_FALSE(oldObject);
    EXPECT_FALSE(oldItem);
    EXPECT_FALSE(oldTransform);
    EXPECT_EQ(second->name(), "Item(Clone)");
    EXPECT_EQ(second->GetComponent<Item>()->value, 1);
    EXPECT_EQ(second->components().size(), 3u);
    ASSERT_EQ(second->transform()->childCount(), 3);
    for (int i = 0; i < 3; ++i) EXPECT_EQ(second->transform()->GetChild(i)->childCount(), 1);
    ping.Raise();
    EXPECT_EQ(pinged, 0);
    EXPECT_EQ(ping.handlerCount(), 0u);
    // It wakes and starts as the first one did.
    EXPECT_EQ(CountOf(journal, "item.Awake"), 2);
    EXPECT_EQ(CountOf(journal, "item.OnEnable"), 2);
    engine.Step(kFrame);
    EXPECT_EQ(CountOf(journal, "item.Start"), 2);
}

TEST(InstantiateAfterDestroy, AWarmCycleAllocatesNothing) {
    if (!kCountsAllocations) GTEST_SKIP() << "allocations are not counted under AddressSanitizer";
#if !defined(__SANITIZE_ADDRESS__)
    Engine engine;
    const Prefab templ = ItemTemplate(nullptr);
    auto cycle = [&] {
        Object::Destroy(Instantiate(templ));
        engine.Step(kFrame);
    };
    for (int i = 0; i < 10; ++i) cycle();
    const long before = g_allocations.load();
    for (int i = 0; i < 20; ++i) cycle();
    EXPECT_EQ(g_allocations.load() - before, 0);
#endif
}

}  // namespace
