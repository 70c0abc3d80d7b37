#pragma once
// Moves every enabled spline follower once a frame, after every Update, in the order they were enabled.
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace engine {

class Engine;
class SplineFollower;

class SplineFollowerSystem : public Subsystem {
public:
    explicit SplineFollowerSystem(Engine&) {}

    uint32_t stages() const override { return static_cast<uint32_t>(FrameStage::Update); }
    void Run(FrameStage stage) override;

    void Add(SplineFollower& follower);
    void Remove(SplineFollower& follower);
    size_t followerCount() const { return _followers.size(); }

private:
    std::vector<Ref<SplineFollower>> _followers;
    std::vector<Ref<SplineFollower>> _walk;  // the list as it was when the frame's walk began
};

}  // namespace engine
