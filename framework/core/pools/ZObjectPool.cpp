/*
 * Keeps one list of free copies per template id and moves copies between that list and the scene.
 * RegisterInstance fills the lists and must run before the first CreateObject, because a template
 * without a list is refused. A copy leaves its list in CreateObject and comes back through
 * DestroyObject, which checks the copy's marker, waits in a routine and ends in TakeBack. The
 * marker's two flags tell three states apart: free, on its way back, and in use when neither is
 * set.
 */
#include "framework/core/pools/ZObjectPool.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/tween/Tweens.h"
#include "framework/core/pools/ZPooledObject.h"

namespace ZorvStudio {

using engine::GameObject;
using engine::Log;
using engine::Ref;
using engine::StrCat;

namespace {

std::string Named(const GameObject& obj) { return StrCat("'", obj.name(), "'"); }

}  // namespace

void ZObjectPool::RegisterInstance() {
    Singleton::RegisterInstance();
    for (const InitObject& init : initObjects) {
        const uint64_t id = init.gObject.id();
        if (_pooledObjects.count(id)) {
            // A template listed twice: the rest of the list stays unregistered.
            Log::Error(StrCat("ZObjectPool: template '", init.gObject.name(),
                              "' is listed twice in initObjects; remove the second entry."));
            return;
        }
        // This creates the list even when time is 0, and that empty entry is what makes the
        // template registered: freeCount then gives 0, not -1.
        auto& freeList = _pooledObjects[id];
        _initializedObjects.push_back(id);
        for (int i = 0; i < init.time; ++i) MakeCopy(init.gObject, freeList);
    }
}

std::vector<Ref<GameObject>>* ZObjectPool::FreeList(uint64_t templateId) {
    auto it = _pooledObjects.find(templateId);
    return it == _pooledObjects.end() ? nullptr : &it->second;
}

// Destroyed copies stay in the list until the next CreateObject for the template, so just the live
// ones are counted: three entries with one destroyed give 2.
int ZObjectPool::freeCount(const engine::Prefab& templ) const {
    auto it = _pooledObjects.find(templ.id());
    if (it == _pooledObjects.end()) return -1;
    return static_cast<int>(std::count_if(it->second.begin(), it->second.end(), [](const auto& r) { return bool(r); }));
}

GameObject* ZObjectPool::MakeCopy(const engine::Prefab& templ, std::vector<Ref<GameObject>>& freeList) {
    GameObject* copy = engine::Instantiate(templ, transform());
    if (!copy) return nullptr;
    auto* marker = copy->AddComponent<ZPooledObject>(templ);
    marker->isFree = true;
    freeList.push_back(copy);
    copy->SetActive(false);
    return copy;
}

GameObject* ZObjectPool::CreateObject(const engine::Prefab& templ, engine::Transform*, bool worldPositionStays) {
    auto* freeList = FreeList(templ.id());
    if (!freeList) {
        Log::Error(StrCat("ZObjectPool: template '", templ.name(),
                          "' is not registered; list it in initObjects (time 0 for no copies in advance)."));
        return nullptr;
    }
    // Copies destroyed by other code while free are dropped on the way.
    std::erase_if(*freeList, [](const Ref<GameObject>& r) { return !r; });
    // Copies leave at the front and return at the back: with A and B free and C just returned, A
    // goes out first. MakeCopy puts a new copy in the list too, so the erase below finds a match
    // on both paths.
    GameObject* copy = freeList->empty() ? MakeCopy(templ, *freeList) : freeList->front().Get();
    if (!copy) return nullptr;
    if (worldPositionStays) copy->transform()->SetParent(transform()->root(), true);
    freeList->erase(std::find(freeList->begin(), freeList->end(), Ref<GameObject>(copy)));
    // Cleared before activation, so that code run by the activation already sees the copy as in
    // use.
    copy->GetComponent<ZPooledObject>()->isFree = false;
    copy->SetActive(true);
    return copy;
}

GameObject* ZObjectPool::CreateObject(const engine::Prefab& templ, const engine::Vector3& position,
                                      const engine::Quaternion& rotation, bool) {
    GameObject* copy = CreateObject(templ, nullptr, false);
    if (copy) copy->transform()->SetPositionAndRotation(position, rotation);
    return copy;
}

// The money template needs its own entry in initObjects like any other; without one this gives
// null.
GameObject* ZObjectPool::CreateObject(const engine::Vector3& position) {
    return CreateObject(moneyObject, position, engine::Quaternion::identity);
}

void ZObjectPool::DestroyObject(GameObject* obj, float duration) {
    if (!obj) {
        Log::Warning("ZObjectPool.DestroyObject was given no object; nothing to take back.");
        return;
    }
    auto* marker = obj->GetComponent<ZPooledObject>();
    if (!marker) {
        Log::Error(StrCat("ZObjectPool.DestroyObject: ", Named(*obj),
                          " did not come from the pool; destroy it with Object::Destroy instead."));
        return;
    }
    if (marker->isFree || marker->isReturning) {
        Log::Warning(StrCat("ZObjectPool.DestroyObject: ", Named(*obj),
                            " is already free or on its way back; this return is ignored."));
        return;
    }
    // Raised before the routine starts, so a second call during the wait is refused and the flag
    // is not set again after the routine has cleared it.
    marker->isReturning = true;
    // A pool that cannot run routines (inactive) must not leave the copy stuck as returning.
    if (!StartCoroutine(DestroyObjectRoutine(obj, duration))) marker->isReturning = false;
}

engine::Routine ZObjectPool::DestroyObjectRoutine(Ref<GameObject> obj, float duration) {
    // If the pool stops this routine (it went inactive), the copy is handed out again, not stuck.
    struct PendingReturn {
        // Held as a Ref because the copy may be destroyed during the wait; the destructor then
        // finds null and leaves it alone.
        Ref<GameObject> obj;
        ~PendingReturn() {
            if (GameObject* copy = obj.Get())
                if (auto* marker = copy->GetComponent<ZPooledObject>()) marker->isReturning = false;
        }
    } pending{obj};
    co_await engine::WaitForSeconds(duration);
    GameObject* copy = obj.Get();
    // A copy with a destroy request can still be reached here, and listing it would offer an
    // object about to vanish.
    if (!copy || copy->destroyRequested()) co_return;  // destroyed meanwhile: not taken back
    auto* marker = copy->GetComponent<ZPooledObject>();
    if (marker) TakeBack(*copy, *marker);
}

void ZObjectPool::TakeBack(GameObject& obj, ZPooledObject& marker) {
    // Cleared before the lookup, so a copy whose template has no list here is not left marked as
    // returning.
    marker.isReturning = false;
    auto* freeList = FreeList(marker.templatePrefab.id());
    if (!freeList) {
        Log::Error(StrCat("ZObjectPool: ", Named(obj), " was made from template '", marker.templatePrefab.name(),
                          "', which this pool does not hold; it is not taken back."));
        return;
    }
    // Tweens stop before the transform is reset; one still running could change the scale again or
    // move the copy after its next hand-out.
    engine::Tweens::KillByTarget(obj.transform(), false);
    freeList->push_back(&obj);
    marker.isFree = true;
    obj.transform()->SetParent(transform(), true);
    // Set after the change of parent, since keeping the world pose can rewrite the local scale.
    // Position and rotation are not reset, so a caller that gives none gets the copy where it was
    // left.
    obj.transform()->SetLocalScale(engine::Vector3::one);
    obj.SetActive(false);
}

}  // namespace ZorvStudio
