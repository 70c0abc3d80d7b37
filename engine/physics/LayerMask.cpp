/*
 * Static layer lookups answered from the layer table of whichever PhysicsWorld is current at the
 * time of the call. With no engine running, a call logs an error and returns -1, an empty string,
 * 0 or false, the same values an unknown or refused layer gives.
 */
#include "engine/physics/LayerMask.h"

#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/physics/PhysicsWorld.h"

namespace engine {
namespace {

PhysicsLayers* Layers(const char* call) {
    PhysicsWorld* world = PhysicsWorld::Current();
    if (!world) {
        Log::Error(StrCat("LayerMask::", call, " needs a running engine; create an engine::Engine first."));
        return nullptr;
    }
    return &world->layers();
}

}  // namespace

int LayerMask::NameToLayer(std::string_view name) {
    PhysicsLayers* layers = Layers("NameToLayer");
    return layers ? layers->NameToLayer(name) : -1;
}

std::string LayerMask::LayerToName(int layer) {
    PhysicsLayers* layers = Layers("LayerToName");
    return layers ? layers->LayerToName(layer) : std::string();
}

int LayerMask::GetMask(std::initializer_list<std::string_view> names) {
    PhysicsLayers* layers = Layers("GetMask");
    if (!layers) return 0;
    int mask = 0;
    for (std::string_view name : names) {
        int layer = layers->NameToLayer(name);
        // The check keeps the -1 of an unknown name out of the shift. Layers 2 and 5 give 4 | 32 =
        // 36.
        if (layer >= 0) mask |= static_cast<int>(1u << layer);
    }
    return mask;
}

bool LayerMask::SetLayerName(int layer, std::string name) {
    PhysicsLayers* layers = Layers("SetLayerName");
    return layers && layers->SetLayerName(layer, std::move(name));
}

}  // namespace engine
