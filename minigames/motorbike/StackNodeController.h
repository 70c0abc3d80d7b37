#pragma once
// Builds the motorbike's item chain from a node template and moves it after the bike each late frame:
// the first node trails `connectPoint`, each later one the node made before it.
#include <map>
#include <string>

#include "engine/core/Prefab.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "engine/routines/MonoBehaviour.h"
#include "minigames/motorbike/StackNode.h"

namespace Game::Scripts {

class VehicleStorage;

class StackNodeController : public engine::MonoBehaviour {
public:
    engine::Prefab stackNodeSample;  // its root carries a StackNode
    engine::Ref<engine::Transform> connectPoint;
    float offsetY = 0.3f;
    float followSpeed = 1.5f;
    engine::Ref<VehicleStorage> vehicleStorage;

    void InitNodes(int count);
    void AddNode(const std::string& nodeName);
    void FollowNodes();
    void SetFollowSpeed(float speed, float offset);
    void TryAddNewNode(int wanted);

    int nodeCount() const { return _nodeCount; }
    StackNode* node(int index) const;

private:
    std::map<int, engine::Ref<StackNode>> _dic;
    int _nodeCount = 0;
    bool _loggedBadSample = false;
};

}  // namespace Game::Scripts
