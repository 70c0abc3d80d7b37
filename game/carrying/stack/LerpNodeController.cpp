/*
 * Keeps the tower's nodes in creation order, with a running count that selects the follow speed
 * for the next one. GetSpeed reads the entry at that count and AddNode raises it, so a node's
 * speed must be fetched before the node is added. FillSpeeds replaces the table and also updates
 * nodes already held, so it works before or after the tower is built.
 */
#include "game/carrying/stack/LerpNodeController.h"

#include "engine/core/GameObject.h"

namespace ZorvStudio::ArcadeIdleSystem {

void LerpNodeController::Init(const engine::Vector3& position) {
    transform()->SetParent(nullptr);
    transform()->SetPosition(position);
}

float LerpNodeController::GetSpeed() const {
    if (speeds.empty()) return 0.0f;
    const size_t i = static_cast<size_t>(_i);
    return i < speeds.size() ? speeds[i] : speeds.back();
}

void LerpNodeController::AddNode(LerpNode& node) {
    ++_i;
    _nodes.emplace_back(&node);
}

void LerpNodeController::SetY(float y) {
    engine::Vector3 at = transform()->position();
    at.y = y;
    transform()->SetPosition(at);
}

void LerpNodeController::AdjustY(engine::Transform& basePoint) {
    LerpNode* first = _nodes.empty() ? nullptr : _nodes.front().Get();
    if (!first) return;
    const float drop = basePoint.position().y - first->transform()->position().y;
    for (const auto& ref : _nodes) {
        if (LerpNode* node = ref.Get()) {
            engine::Vector3 at = node->transform()->position();
            at.y -= drop;
            node->transform()->SetPosition(at);
        }
    }
}

void LerpNodeController::FillSpeeds(float start, float end, int count, int startCount) {
    speeds.clear();
    for (int i = 0; i < startCount; ++i) speeds.push_back(start);
    // FillSpeeds(10, 4, 4, 2) yields 10, 10, then 10, 8, 6, 4. A count of 1 uses start, which
    // avoids dividing by zero.
    for (int i = 0; i < count; ++i)
        speeds.push_back(count > 1 ? start - (start - end) / static_cast<float>(count - 1) * static_cast<float>(i)
                                   : start);
    if (speeds.empty()) return;
    for (size_t k = 0; k < _nodes.size(); ++k)
        if (LerpNode* node = _nodes[k].Get()) node->followSpeed = k < speeds.size() ? speeds[k] : speeds.back();
}

// Interpolates by node count between the two ranges and holds the end values outside them: with 10
// mapped to 2 and 20 to 4, a count of 15 gives 3.
float LerpNodeController::GetMinMaxSpeed() const {
    if (_i < minRange.range) return minRange.value;
    if (_i > maxRange.range) return maxRange.value;
    const int span = maxRange.range - minRange.range;
    if (span <= 0) return minRange.value;
    const float t = static_cast<float>(_i - minRange.range) / static_cast<float>(span);
    return minRange.value + (maxRange.value - minRange.value) * t;
}

void LerpNodeController::ReArrange(engine::Transform&) {
    for (const auto& ref : _nodes)
        if (LerpNode* node = ref.Get()) node->transform()->SetLocalPosition(engine::Vector3::zero);
}

}  // namespace ZorvStudio::ArcadeIdleSystem
