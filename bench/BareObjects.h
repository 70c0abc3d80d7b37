#pragma once
// Plain objects for the anchors, defined in their own file so the compiler cannot see the
// concrete type at the call site and must make a real virtual call, as the engine does.
#include <memory>

namespace zsbench {

struct BareBase {
    virtual ~BareBase() = default;
    virtual void Update() = 0;
};

std::unique_ptr<BareBase> MakeBare();

}  // namespace zsbench
