/*
 * Passes static draws on to the current engine's generator, or to a local one when there is no
 * engine. Integer ranges first use up values queued by ScriptIntDraws, which are held in a
 * subsystem of the engine they were queued on. Float and shape draws go straight to the generator.
 */
#include "engine/core/Random.h"

#include <deque>

#include "engine/core/Engine.h"
#include "engine/core/RandomSource.h"
#include "engine/core/Subsystem.h"

namespace engine {
namespace {
// The current engine's scripted integer draws.
class ScriptedDraws : public Subsystem {
public:
    explicit ScriptedDraws(Engine&) {}
    std::deque<int> ints;
    // Names no stage and Run is empty: the class only holds the queue.
    uint32_t stages() const override { return 0; }
    void Run(FrameStage) override {}
};

// The fallback is built once, so draws without an engine continue one sequence until InitState
// reseeds it.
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
int Random::Range(int a, int b) {
    Engine* e = Engine::Current();
    ScriptedDraws* scripted = e ? e->FindSubsystem<ScriptedDraws>() : nullptr;
    if (scripted && !scripted->ints.empty()) {
        const int value = scripted->ints.front();
        // Taken before the range check, so an empty range still uses up a scripted value. The
        // generator does not advance.
        scripted->ints.pop_front();
        if (b <= a) return a;
        // For Range(0, 3), a scripted 7 gives 2 and -1 gives 0.
        return value < a ? a : (value >= b ? b - 1 : value);
    }
    return Source().Range(a, b);
}

void Random::ScriptIntDraws(const std::vector<int>& values) {
    // Without an engine the values are dropped. Otherwise they queue behind those still unused.
    if (Engine* e = Engine::Current()) {
        auto& scripted = e->GetSubsystem<ScriptedDraws>();
        scripted.ints.insert(scripted.ints.end(), values.begin(), values.end());
    }
}

int Random::scriptedIntDrawsLeft() {
    Engine* e = Engine::Current();
    ScriptedDraws* scripted = e ? e->FindSubsystem<ScriptedDraws>() : nullptr;
    return scripted ? static_cast<int>(scripted->ints.size()) : 0;
}
Vector2 Random::insideUnitCircle() { return Source().insideUnitCircle(); }
Vector3 Random::insideUnitSphere() { return Source().insideUnitSphere(); }
Vector3 Random::onUnitSphere() { return Source().onUnitSphere(); }
Quaternion Random::rotation() { return Source().rotation(); }

}  // namespace engine
