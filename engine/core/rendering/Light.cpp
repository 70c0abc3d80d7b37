/*
 * Keeps a per-engine list of enabled lights and answers the directional-light query from it.
 * OnEnable enters a light, OnDisable takes it out, and the query scans in entry order. Removal and
 * the query accept that the engine or the list may be absent.
 */
#include "engine/core/rendering/Light.h"

#include <algorithm>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace engine {

namespace {

// The engine's lights that are on, so a renderer finds its light without walking the scene.
class LightList : public Subsystem {
public:
    explicit LightList(Engine&) {}
    uint32_t stages() const override { return 0; }
    void Run(FrameStage) override {}

    void Add(Light& light) {
        for (const Ref<Light>& ref : _lights)
            if (ref.Get() == &light) return;
        _lights.emplace_back(&light);
    }
    void Remove(Light& light) {
        // Also drops refs that have gone null, so entries of destroyed lights are cleared here.
        std::erase_if(_lights, [&light](const Ref<Light>& ref) { return !ref || ref.Get() == &light; });
    }
    Light* FirstDirectional() const {
        // A light is listed whatever its type. The type is a public field that can change while
        // the light is on, so it is tested at query time.
        for (const Ref<Light>& ref : _lights)
            if (Light* light = ref.Get(); light && light->type == LightType::Directional && light->isActiveAndEnabled())
                return light;
        return nullptr;
    }

private:
    std::vector<Ref<Light>> _lights;
};

}  // namespace

void Light::OnEnable() {
    if (Engine* e = Engine::Current()) e->GetSubsystem<LightList>().Add(*this);
}

void Light::OnDisable() {
    if (Engine* e = Engine::Current())
        if (LightList* list = e->FindSubsystem<LightList>()) list->Remove(*this);
}

Light* Light::FirstDirectional() {
    Engine* e = Engine::Current();
    LightList* list = e ? e->FindSubsystem<LightList>() : nullptr;
    return list ? list->FirstDirectional() : nullptr;
}

}  // namespace engine
