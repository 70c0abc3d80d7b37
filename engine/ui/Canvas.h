#pragma once
#include <cstdint>
#include <vector>
// The root of a tree of interface elements. A screen-overlay root canvas covers the screen: its
// rectangle is the screen divided by the scale factor, so world units inside it are screen pixels.
// Canvases with a higher sorting order are in front; overlay canvases are in front of world ones.
#include "engine/camera/Camera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Ref.h"

namespace engine {

class RectTransform;
class Transform;

enum class RenderMode { ScreenSpaceOverlay = 0, WorldSpace = 2 };

class Canvas : public Behaviour {
public:
    RenderMode renderMode() const;
    void SetRenderMode(RenderMode mode);
    // A nested canvas without overrideSorting takes its root's order.
    int sortingOrder() const;
    void SetSortingOrder(int order) { _sortingOrder = order; }
    bool overrideSorting() const { return _overrideSorting; }
    void SetOverrideSorting(bool value) { _overrideSorting = value; }
    // Canvas units to screen pixels: from an enabled CanvasScaler when there is one; 1 in world space.
    float scaleFactor() const;
    // The factor used without a scaler; must be positive.
    void SetScaleFactor(float factor);
    // The camera a world-space canvas is seen through; Camera::main() when unset.
    Camera* worldCamera() const { return _worldCamera.Get(); }
    void SetWorldCamera(Camera* camera) { _worldCamera = camera; }

    Canvas();
    ~Canvas() override;

    bool isRootCanvas() const { return rootCanvas() == this; }
    // The topmost canvas on the object's ancestors, or this one; kept until the hierarchy changes.
    Canvas* rootCanvas() const;
    // A root canvas, or a nested one that sorts on its own: hit tests treat each as one layer.
    bool sortsOnItsOwn() const { return isRootCanvas() || _overrideSorting; }
    RectTransform* rectTransform() const;
    // The camera hits and screen rectangles go through: null for overlay canvases.
    Camera* eventCamera() const;

    // Enabled and active, and no canvas above it is disabled (a disabled canvas hides all it holds).
    bool shown() const;

    // The nearest canvas on the object or above it.
    static Canvas* Containing(const Transform& transform);

    // A screen-overlay root canvas takes the screen's size now (also done every frame).
    void FitToScreen();

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;
    void OnDestroy() override;

private:
    RenderMode _renderMode = RenderMode::ScreenSpaceOverlay;
    int _sortingOrder = 0;
    bool _overrideSorting = false;
    float _scaleFactor = 1.0f;
    Ref<Camera> _worldCamera;
    // What lies above, read again when the hierarchy changed: the root and the canvases above.
    void RefreshAncestors() const;
    mutable Ref<Canvas> _root;
    mutable std::vector<Ref<Canvas>> _above;
    mutable uint64_t _ancestorsVersion = 0;
};

}  // namespace engine
