#pragma once
// The physics anchor of the level benchmark: a bare Bullet world holding a copy of every object of
// another world (its own shapes of the same kind and size, at the same places), stepped the way a
// raw Bullet program reads trigger overlaps: one step, then the touching pairs read from the
// manifolds and compared with the last step's for enters and exits. No filter callback and no
// component bookkeeping: static objects do not pair with each other, everything else pairs freely.
#include <btBulletDynamicsCommon.h>

#include <memory>
#include <unordered_map>
#include <utility>
#include <vector>

namespace zsbench {

class RawBodies {
public:
    RawBodies();
    ~RawBodies();
    RawBodies(const RawBodies&) = delete;
    RawBodies& operator=(const RawBodies&) = delete;

    // Brings the copy up to the source: objects come and go with it, moved ones are placed again.
    void Mirror(const btCollisionWorld& source);
    // One step of dt and the pairs read.
    void Step(float dt);

    int objects() const { return static_cast<int>(copies_.size()); }
    long enters() const { return enters_; }

private:
    struct Copy {
        std::unique_ptr<btCollisionObject> object;
        std::vector<std::unique_ptr<btCollisionShape>> shapes;
        const btCollisionShape* from = nullptr;
        unsigned seen = 0;
    };
    void Remove(Copy& copy);

    btDefaultCollisionConfiguration config_;
    btCollisionDispatcher dispatcher_{&config_};
    btDbvtBroadphase broadphase_;
    btSequentialImpulseConstraintSolver solver_;
    btDiscreteDynamicsWorld world_{&dispatcher_, &broadphase_, &solver_, &config_};
    std::unordered_map<const btCollisionObject*, Copy> copies_;
    std::vector<const btCollisionObject*> gone_;
    std::vector<std::pair<const void*, const void*>> pairs_, previous_, diff_;
    unsigned generation_ = 0;
    long enters_ = 0, exits_ = 0;
};

}  // namespace zsbench
