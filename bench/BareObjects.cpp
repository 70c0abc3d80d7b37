/*
 * Hides a counting object behind its base class, reachable only through MakeBare.
 */
#include "bench/BareObjects.h"

namespace zsbench {
namespace {
struct Bare : BareBase {
    int ticks = 0;
    void Update() override { ++ticks; }
};
}  // namespace

std::unique_ptr<BareBase> MakeBare() { return std::make_unique<Bare>(); }

}  // namespace zsbench
