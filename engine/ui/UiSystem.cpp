/*
 * Drives the interface twice a frame and keeps the lists and the per-object table that its other
 * parts read. In the input stage canvases are fitted before the event system runs; in the late
 * stage they are fitted again, then layouts are rebuilt, then scrollbars updated. Components put
 * themselves into the lists through Register and into the table through AddNode. The table holds
 * raw pointers, so an AddNode must be undone by its RemoveNode while the component is still alive.
 * Entries left empty are kept as spare map nodes for later objects.
 */
#include "engine/ui/UiSystem.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/RefList.h"
#include "engine/input/InputSystem.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/GraphicRaycast.h"
#include "engine/ui/LayoutGroup.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/ScrollRect.h"

namespace engine {
// Subsystems run in creation order within a stage: asking for input first puts its snapshot ahead.
UiSystem::UiSystem(Engine& engine) : _input(engine.GetSubsystem<InputSystem>()) {}

UiSystem& UiSystem::Get() { return Engine::Current()->GetSubsystem<UiSystem>(); }

UiSystem* UiSystem::Find() {
    Engine* engine = Engine::Current();
    return engine ? engine->FindSubsystem<UiSystem>() : nullptr;
}

uint32_t UiSystem::stages() const {
    return static_cast<uint32_t>(FrameStage::Input) | static_cast<uint32_t>(FrameStage::LateUpdate);
}

void UiSystem::Run(FrameStage stage) {
    if (stage == FrameStage::Input) {
        FitCanvases();
        if (EventSystem* es = currentEventSystem()) es->Process();
        return;
    }
    LateFrame();
}

// The order matters: layouts are rebuilt on the canvas sizes just fitted, and scrollbars are
// updated once the layouts have settled.
void UiSystem::LateFrame() {
    FitCanvases();
    LayoutRebuilder::RebuildAll(*this);
    // Loops over a copy, so a scroll view that registers or leaves during an update cannot
    // invalidate the iteration; the check inside skips those gone or disabled meanwhile.
    auto scrollRects = _scrollRects;
    for (Ref<ScrollRect>& s : scrollRects)
        if (ScrollRect* rect = s.Get(); rect && rect->isActiveAndEnabled()) rect->UpdateScrollbars();
}

void UiSystem::Register(Canvas& canvas) { AddUnique(_canvases, canvas); }
void UiSystem::Unregister(Canvas& canvas) { RemoveAndPrune(_canvases, canvas); }
void UiSystem::Register(EventSystem& eventSystem) { AddUnique(_eventSystems, eventSystem); }
void UiSystem::Unregister(EventSystem& eventSystem) { RemoveAndPrune(_eventSystems, eventSystem); }
void UiSystem::Register(LayoutGroup& group) { AddUnique(_layoutGroups, group); }
void UiSystem::Unregister(LayoutGroup& group) { RemoveAndPrune(_layoutGroups, group); }
void UiSystem::Register(ScrollRect& scrollRect) { AddUnique(_scrollRects, scrollRect); }
void UiSystem::Unregister(ScrollRect& scrollRect) { RemoveAndPrune(_scrollRects, scrollRect); }

UiNode& UiSystem::NodeFor(const GameObject* go) {
    if (auto it = _nodes.find(go); it != _nodes.end()) return it->second;
    // Objects shown and hidden every few frames reuse the nodes pruned before them.
    if (!_spareNodes.empty()) {
        // A spare is an extracted map node whose UiNode is already empty, since Prune lets no
        // other kind through. Giving it a new key and inserting it allocates no new map node.
        auto spare = std::move(_spareNodes.back());
        _spareNodes.pop_back();
        spare.key() = go;
        return _nodes.insert(std::move(spare)).position->second;
    }
    return _nodes[go];
}

// The first graphic keeps the entry; a later one on the same object is ignored until RemoveNode
// looks for a successor.
void UiSystem::AddNode(Graphic& graphic) {
    UiNode& node = NodeFor(graphic.gameObject());
    if (!node.graphic) node.graphic = &graphic;
}

void UiSystem::RemoveNode(Graphic& graphic) {
    auto it = _nodes.find(graphic.gameObject());
    if (it == _nodes.end() || it->second.graphic != &graphic) return;
    it->second.graphic = nullptr;
    // A second graphic on the same object (which should not be) takes over.
    for (const auto& component : graphic.gameObject()->components())
        if (auto* other = dynamic_cast<Graphic*>(component.get());
            other && other != &graphic && other->isActiveAndEnabled())
            it->second.graphic = other;
    Prune(it);
}

// Nothing checks for duplicates here, but RemoveNode erases all copies of the pointer.
void UiSystem::AddNode(CanvasGroup& group) { NodeFor(group.gameObject()).groups.push_back(&group); }

void UiSystem::RemoveNode(CanvasGroup& group) {
    auto it = _nodes.find(group.gameObject());
    if (it == _nodes.end()) return;
    std::erase(it->second.groups, &group);
    Prune(it);
}

void UiSystem::AddNode(Canvas& canvas) { NodeFor(canvas.gameObject()).canvas = &canvas; }

void UiSystem::RemoveNode(Canvas& canvas) {
    auto it = _nodes.find(canvas.gameObject());
    if (it == _nodes.end() || it->second.canvas != &canvas) return;
    it->second.canvas = nullptr;
    Prune(it);
}

// Drops the entry only when its graphic, canvas and groups are all gone. The iterator must not be
// used after the call. Once kSpareNodes spares are held, further entries are freed.
void UiSystem::Prune(std::unordered_map<const GameObject*, UiNode>::iterator it) {
    const UiNode& n = it->second;
    if (n.graphic || n.canvas || !n.groups.empty()) return;
    if (_spareNodes.size() < kSpareNodes)
        _spareNodes.push_back(_nodes.extract(it));
    else
        _nodes.erase(it);
}

const UiNode* UiSystem::NodeOf(const GameObject* go) const {
    auto it = _nodes.find(go);
    return it == _nodes.end() ? nullptr : &it->second;
}

EventSystem* UiSystem::currentEventSystem() const {
    for (const Ref<EventSystem>& ref : _eventSystems)
        if (EventSystem* es = ref.Get(); es && es->isActiveAndEnabled()) return es;
    return nullptr;
}

void UiSystem::FitCanvases() {
    for (const Ref<Canvas>& ref : _canvases)
        if (Canvas* c = ref.Get()) c->FitToScreen();
}

// Fits the canvases first, so a hit test made between the two stages still sees the current screen
// size.
void UiSystem::Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results) {
    FitCanvases();
    GraphicRaycast::Run(*this, screenPoint, results);
}

}  // namespace engine
