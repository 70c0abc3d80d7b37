#pragma once
// The interface's share of the frame. Right after the input snapshot (its constructor makes sure
// the input system exists first, so it runs first) the current event system turns pointers into
// events. After every LateUpdate, screen canvases take the screen's size, layout groups place their
// children and scroll views update their scrollbars, ready for the picture.
#include <cstdint>
#include <unordered_map>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"
#include "engine/core/Vector2.h"
#include "engine/ui/RaycastResult.h"

namespace engine {

class Canvas;
class CanvasGroup;
class Engine;
class GameObject;
class Graphic;
class EventSystem;
class InputSystem;
class LayoutGroup;
class ScrollRect;

// What the hit test needs to know of one object, kept up to date by the components themselves.
struct UiNode {
    Graphic* graphic = nullptr;        // enabled and active
    std::vector<CanvasGroup*> groups;  // enabled and active
    Canvas* canvas = nullptr;          // awake, enabled or not
};

class UiSystem final : public Subsystem {
public:
    explicit UiSystem(Engine& engine);

    // The current engine's system, created on first use (there must be an engine).
    static UiSystem& Get();
    static UiSystem* Find();

    uint32_t stages() const override;
    void Run(FrameStage stage) override;

    InputSystem& input() { return _input; }

    void Register(Canvas& canvas);
    void Unregister(Canvas& canvas);
    void Register(EventSystem& eventSystem);
    void Unregister(EventSystem& eventSystem);
    void Register(LayoutGroup& group);
    void Unregister(LayoutGroup& group);
    void Register(ScrollRect& scrollRect);
    void Unregister(ScrollRect& scrollRect);

    void AddNode(Graphic& graphic);
    void RemoveNode(Graphic& graphic);
    void AddNode(CanvasGroup& group);
    void RemoveNode(CanvasGroup& group);
    void AddNode(Canvas& canvas);
    void RemoveNode(Canvas& canvas);
    // Null for an object with none of them.
    const UiNode* NodeOf(const GameObject* go) const;

    // Enabled canvases in enable order.
    const std::vector<Ref<Canvas>>& canvases() const { return _canvases; }
    const std::vector<Ref<LayoutGroup>>& layoutGroups() const { return _layoutGroups; }
    EventSystem* currentEventSystem() const;

    // Appends every graphic that takes a hit at the screen point, front to back.
    void Raycast(Vector2 screenPoint, std::vector<RaycastResult>& results);
    // Screen canvases take the screen's size and scale now.
    void FitCanvases();

private:
    void LateFrame();
    void Prune(std::unordered_map<const GameObject*, UiNode>::iterator it);
    UiNode& NodeFor(const GameObject* go);

    InputSystem& _input;
    std::vector<Ref<Canvas>> _canvases;
    std::vector<Ref<EventSystem>> _eventSystems;
    std::vector<Ref<LayoutGroup>> _layoutGroups;
    std::vector<Ref<ScrollRect>> _scrollRects;
    // Raw pointers: every component leaves before it is freed (OnDisable, or OnDestroy for canvases).
    std::unordered_map<const GameObject*, UiNode> _nodes;
    static constexpr size_t kSpareNodes = 64;
    std::vector<std::unordered_map<const GameObject*, UiNode>::node_type> _spareNodes;
};

}  // namespace engine
