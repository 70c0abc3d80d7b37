#pragma once
// Holds the nodes of a swaying tower, detached from the character; only its height is driven.
#include <vector>

#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "game/carrying/stack/LerpNode.h"

namespace ZorvStudio::ArcadeIdleSystem {

class LerpNodeController : public engine::Behaviour {
public:
    struct LerpNodeRange {
        int range = 0;
        float value = 0.0f;
    };

    float rotationModifier = 30.0f;
    LerpNodeRange minRange;
    LerpNodeRange maxRange;
    std::vector<float> speeds;  // follow speed per node, in creation order
    engine::Ref<engine::Transform> parent;

    // Detached from its parent and put at the position.
    void Init(const engine::Vector3& position);
    // Entry k for the k-th node, or the last entry past the end (0 without entries).
    float GetSpeed() const;
    void AddNode(LerpNode& node);
    void SetY(float y);
    // Lowers every node by the base point's height minus the first node's.
    void AdjustY(engine::Transform& basePoint);
    void FillSpeeds(float start, float end, int count, int startCount);
    float GetMinMaxSpeed() const;
    float GetRotationModifier() const { return rotationModifier; }
    void ReArrange(engine::Transform& basePoint);

    const std::vector<engine::Ref<LerpNode>>& nodes() const { return _nodes; }

private:
    std::vector<engine::Ref<LerpNode>> _nodes;
    int _i = 0;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
