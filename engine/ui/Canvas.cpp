/*
 * Works out a canvas's mode, scale, order and event camera, and keeps a screen-overlay root fitted
 * to the screen. A nested canvas passes mode, scale and camera questions to its root, so its own
 * stored values have no say in those answers. The root and the canvases above are cached against
 * Transform::hierarchyVersion(), and creating or destroying a canvas marks the hierarchy changed.
 * FitToScreen runs after a mode or factor change and on enabling.
 */
#include "engine/ui/Canvas.h"

#include <cmath>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Strings.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Screen.h"
#include "engine/ui/UiSystem.h"

namespace engine {

RenderMode Canvas::renderMode() const {
    const Canvas* root = rootCanvas();
    return root == this ? _renderMode : root->renderMode();
}

// Leaving overlay mode does not restore the rectangle: FitToScreen returns at once for WorldSpace,
// so the last fitted size, scale and position stay.
void Canvas::SetRenderMode(RenderMode mode) {
    _renderMode = mode;
    FitToScreen();
}

// Asks the nearest canvas above, which may ask further up, so the first one that sorts on its own
// decides. With a root at 0 and a middle canvas overriding to 5, a plain canvas inside the middle
// one gets 5.
int Canvas::sortingOrder() const {
    if (sortsOnItsOwn()) return _sortingOrder;
    Transform* up = transform()->parent();
    Canvas* outer = up ? Containing(*up) : nullptr;
    return outer ? outer->sortingOrder() : _sortingOrder;
}

float Canvas::scaleFactor() const {
    const Canvas* root = rootCanvas();
    if (root != this) return root->scaleFactor();
    if (_renderMode == RenderMode::WorldSpace) return 1.0f;
    auto* scaler = GetComponent<CanvasScaler>();
    if (scaler && scaler->enabled()) return scaler->ScaleFactorFor(Screen::width(), Screen::height());
    return _scaleFactor;
}

void Canvas::SetScaleFactor(float factor) {
    // Written as a negated comparison so that NaN, which fails every comparison, is refused too.
    if (!(factor > 0.0f) || !std::isfinite(factor)) {
        Log::Warning(StrCat("Canvas::SetScaleFactor(", factor, ") on '", name(),
                            "': the factor must be positive; kept ", _scaleFactor, "."));
        return;
    }
    _scaleFactor = factor;
    FitToScreen();
}

// Every hit test and every frame's fit asks each canvas for its root; walking the ancestors'
// components each time grew with the level's interface.
Canvas::Canvas() { Transform::MarkHierarchyChanged(); }
Canvas::~Canvas() { Transform::MarkHierarchyChanged(); }

void Canvas::RefreshAncestors() const {
    const Canvas* top = this;
    _above.clear();
    // Starts at the parent, so _above never holds this canvas; the list runs from nearest to
    // topmost, and the last one found is the root.
    for (Transform* t = transform()->parent(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) {
            _above.emplace_back(c);
            top = c;
        }
    _root = const_cast<Canvas*>(top);
    _ancestorsVersion = Transform::hierarchyVersion();
}

Canvas* Canvas::rootCanvas() const {
    // An empty _root forces a walk even when the versions match.
    if (_ancestorsVersion != Transform::hierarchyVersion() || !_root) RefreshAncestors();
    return _root.Get();
}

RectTransform* Canvas::rectTransform() const { return dynamic_cast<RectTransform*>(transform()); }

Camera* Canvas::eventCamera() const {
    if (renderMode() == RenderMode::ScreenSpaceOverlay) return nullptr;
    Camera* own = rootCanvas()->worldCamera();
    return own ? own : Camera::main();
}

bool Canvas::shown() const {
    if (!isActiveAndEnabled()) return false;
    if (_ancestorsVersion != Transform::hierarchyVersion()) RefreshAncestors();
    // The list is cached, but the enabled flags are read on each call.
    for (const Ref<Canvas>& above : _above)
        if (Canvas* c = above.Get(); c && !c->enabled()) return false;
    return true;
}

Canvas* Canvas::Containing(const Transform& transform) {
    for (const Transform* t = &transform; t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) return c;
    return nullptr;
}

// Example: a 1920x1080 screen at factor 2 gives a size of 960x540, a local scale of 2 and a centre
// at (960, 540).
void Canvas::FitToScreen() {
    // The mode first: world-space labels are most of a level's canvases.
    if (_renderMode != RenderMode::ScreenSpaceOverlay) return;
    RectTransform* rt = rectTransform();
    if (!rt || !isRootCanvas()) return;
    float s = scaleFactor();
    Vector2 screen(static_cast<float>(Screen::width()), static_cast<float>(Screen::height()));
    Vector2 size = screen / s;
    // Only touch what differs, so children are not re-laid out every frame.
    if (!(rt->anchorMin() == Vector2::zero) || !(rt->anchorMax() == Vector2::zero)) {
        rt->SetAnchorMin(Vector2::zero);
        rt->SetAnchorMax(Vector2::zero);
    }
    if (!(rt->pivot() == Vector2(0.5f, 0.5f))) rt->SetPivot({0.5f, 0.5f});
    if (!(rt->sizeDelta() == size)) rt->SetSizeDelta(size);
    if (!(rt->localScale() == Vector3(s, s, s))) rt->SetLocalScale({s, s, s});
    Vector3 centre(screen.x * 0.5f, screen.y * 0.5f, 0.0f);
    if (!(rt->position() == centre)) rt->SetPosition(centre);
    if (!(rt->rotation() == Quaternion::identity)) rt->SetRotation(Quaternion::identity);
}

void Canvas::Awake() {
    UiSystem::Get().AddNode(*this);
    if (!rectTransform())
        Log::Error(StrCat("Canvas on '", name(),
                          "' has no RectTransform; create its object with GameObject::CreateWith<RectTransform>."));
}

void Canvas::OnEnable() {
    UiSystem::Get().Register(*this);
    FitToScreen();
}

void Canvas::OnDisable() {
    if (UiSystem* ui = UiSystem::Find()) ui->Unregister(*this);
}

void Canvas::OnDestroy() {
    if (UiSystem* ui = UiSystem::Find()) ui->RemoveNode(*this);
}

}  // namespace engine
