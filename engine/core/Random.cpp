#include "engine/core/Random.h"

#include "engine/core/Engine.h"
#include "engine/core/RandomSource.h"

namespace engine {
namespace {
RandomSource& Source() {
    // Without an engine, draws still work but come from a fixed-seed local source.
    static RandomSource fallback;
    Engine* e = Engine::Current();
    return e ? e->random() : fallback;
}
}  // namespace

void Random::InitState(uint32_t seed) { Source().Seed(seed); }
float Random::value() { return Source().value(); }
float Random::Range(float a, float b) { return Source().Range(a, b); }
int Random::Range(int a, int b) { return Source().Range(a, b); }
Vector2 Random::insideUnitCircle() { return Source().insideUnitCircle(); }
Vector3 Random::insideUnitSphere() { return Source().insideUnitSphere(); }
Vector3 Random::onUnitSphere() { return Source().onUnitSphere(); }
Quaternion Random::rotation() { return Source().rotation(); }

}  // namespace engine
