#include "engine/ui/GraphicRaycast.h"

#include <algorithm>

#include "engine/camera/Camera.h"
#include "engine/core/GameObject.h"
#include "engine/core/Matrix4x4.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/UiSystem.h"

namespace engine {
namespace {

struct Layer {
    Canvas* canvas;
    bool overlay;
    int order;
    uint32_t id;
    size_t firstHit;  // its hits in the scratch list, in visiting order
    size_t hitCount;
};

bool InFront(const Layer& a, const Layer& b) {
    if (a.overlay != b.overlay) return a.overlay;
    if (a.order != b.order) return a.order > b.order;
    return a.id > b.id;
}

// The child's world matrix. Interface elements are rarely turned, and then scale and translation
// compose column by column, without building and multiplying a full matrix.
Matrix4x4 ChildWorld(const Matrix4x4& world, const Transform& child) {
    const Quaternion& q = child.localRotation();
    if (!(q.x == 0.0f && q.y == 0.0f && q.z == 0.0f))
        return world * Matrix4x4::TRS(child.localPosition(), q, child.localScale());
    const Vector3& s = child.localScale();
    const Vector3& p = child.localPosition();
    Matrix4x4 out;
    const float* m = world.m;
    for (int row = 0; row < 4; ++row) {
        out.m[row] = m[row] * s.x;
        out.m[4 + row] = m[4 + row] * s.y;
        out.m[8 + row] = m[8 + row] * s.z;
        out.m[12 + row] = m[row] * p.x + m[4 + row] * p.y + m[8 + row] * p.z + m[12 + row];
    }
    return out;
}

// Walks one layer in drawing order, carrying each node's world matrix, its parent's rectangle and
// whether the canvas groups above let hits through.
class Walker {
public:
    Walker(const UiSystem& ui, Vector2 point, Camera* camera, bool overlay, int order, std::vector<RaycastResult>& hits)
        : _ui(ui), _point(point), _camera(camera), _overlay(overlay), _order(order), _hits(hits) {}

    void Visit(Transform* node, const Matrix4x4& world, const Rect& parentRect, bool blocks, bool layerRoot) {
        GameObject* go = node->gameObject();
        if (!go->activeInHierarchy()) return;
        Graphic* graphic = nullptr;
        if (const UiNode* info = _ui.NodeOf(go)) {
            // A disabled canvas hides its subtree; one that sorts on its own is its own layer.
            if (info->canvas && !layerRoot && (!info->canvas->enabled() || info->canvas->overrideSorting())) return;
            for (CanvasGroup* g : info->groups)
                blocks = g->ignoreParentGroups() ? g->blocksRaycasts() : blocks && g->blocksRaycasts();
            if (info->graphic && info->graphic->raycastTarget()) graphic = info->graphic;
        }
        ++_depth;
        auto* rt = dynamic_cast<RectTransform*>(node);
        Rect rect = rt ? rt->RectWithin(parentRect) : Rect::zero;
        if (graphic && rt && blocks && Hit(rect, world)) {
            RaycastResult r;
            r.gameObject = go;
            r.depth = _depth;
            r.sortingOrder = _order;
            r.screenPosition = _point;
            r.worldPosition = world.MultiplyPoint3x4(Vector3::zero);
            _hits.push_back(r);
        }
        for (Transform* child : node->children()) {
            Visit(child, ChildWorld(world, *child), rect, blocks, false);
        }
    }

private:
    bool Hit(const Rect& local, const Matrix4x4& world) const {
        if (_overlay) {
            Vector2 p;
            return RectTransformUtility::OverlayToLocal(world, _point, p) && local.Contains(p);
        }
        if (!_camera) return false;
        Vector2 corners[4];
        return RectTransformUtility::ProjectCorners(world, local, *_camera, corners) &&
               RectTransformUtility::QuadContains(corners, _point);
    }

    const UiSystem& _ui;
    Vector2 _point;
    Camera* _camera;
    bool _overlay;
    int _order;
    int _depth = 0;
    std::vector<RaycastResult>& _hits;
};

}  // namespace

void GraphicRaycast::Run(const UiSystem& ui, Vector2 screenPoint, std::vector<RaycastResult>& results) {
    // Scratch lists kept between casts (a cast calls no game code, so it is never re-entered).
    static thread_local std::vector<Layer> layers;
    static thread_local std::vector<RaycastResult> hits;
    layers.clear();
    hits.clear();
    // Every layer is walked, but only those hit are put in order: a level's world-space labels
    // are hundreds of layers, and sorting them all on every cast cost more than walking them.
    for (const Ref<Canvas>& ref : ui.canvases()) {
        Canvas* c = ref.Get();
        if (!c || !c->sortsOnItsOwn() || !c->shown()) continue;
        RectTransform* root = c->rectTransform();
        if (!root) continue;
        Layer layer{
            c, c->renderMode() == RenderMode::ScreenSpaceOverlay, c->sortingOrder(), c->GetInstanceID(), hits.size(),
            0};
        Walker walker(ui, screenPoint, c->eventCamera(), layer.overlay, layer.order, hits);
        auto* above = dynamic_cast<RectTransform*>(root->parent());
        walker.Visit(root, root->localToWorldMatrix(), above ? above->rect() : Rect::zero, true, true);
        layer.hitCount = hits.size() - layer.firstHit;
        if (layer.hitCount > 0) layers.push_back(layer);
    }
    std::sort(layers.begin(), layers.end(), InFront);
    for (const Layer& layer : layers) {
        for (size_t i = layer.firstHit + layer.hitCount; i-- > layer.firstHit;) {
            RaycastResult r = hits[i];
            r.index = static_cast<int>(results.size());
            results.push_back(r);
        }
    }
}

}  // namespace engine
