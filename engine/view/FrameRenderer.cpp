/*
 * Draws the current scene and interface into a Picture on the CPU. Render clears the picture, sets
 * the per-frame state (target, camera, light, screen-to-picture scale), draws the world through
 * the camera and then lays the canvases over it. In the world, solid meshes come first and write
 * depth; see-through meshes and then particles only test it. Depth grows towards the viewer: 1/z
 * in perspective, -z in orthographic, infinity for what lies over everything. The drawing helpers
 * read _target and _camera, so they work only inside Render.
 */
#include "engine/view/FrameRenderer.h"

#include <algorithm>
#include <cmath>
#include <limits>

#include "engine/animation/ParticleSystem.h"
#include "engine/camera/Camera.h"
#include "engine/camera/CameraSystem.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Mathf.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/rendering/Light.h"
#include "engine/core/rendering/MeshFilter.h"
#include "engine/core/rendering/Renderer.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RectTransformUtility.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/TextMeshProUGUI.h"
#include "engine/ui/UiSystem.h"
#include "engine/view/PngFile.h"
#include "engine/view/PrimitiveMeshes.h"
#include "engine/view/UiFill.h"

namespace engine {

namespace {

constexpr float kAmbient = 0.45f;  // share of the colour lit faces get without the sun
// Adds up to 1 with kAmbient, so a face square to the sun shows its full colour.
constexpr float kSun = 0.55f;

// The way the light travels, not the way to the sun; DrawPiece negates it.
Vector3 SunDirection() { return Quaternion::Euler(50.0f, -30.0f, 0.0f) * Vector3::forward; }

}  // namespace

const Vector3 FrameRenderer::kLightDirection = SunDirection();

// Keeps the light found last and searches again only when it is gone, disabled or no longer
// directional. While it stays valid, another directional light does not replace it. With none at
// all, the fixed kLightDirection is used.
Vector3 FrameRenderer::SceneLightDirection() {
    Light* light = _light.Get();
    if (!light || light->type != LightType::Directional || !light->isActiveAndEnabled()) {
        light = Light::FirstDirectional();
        _light = light;
    }
    return light ? light->transform()->forward() : kLightDirection;
}

// One mesh renderer to draw this frame, with its mesh to camera-space matrix.
struct FrameRenderer::Piece {
    const TriangleMesh* mesh = nullptr;
    Matrix4x4 toCamera;
    Color colour;
    bool flipped = false;  // mirrored by a negative scale: the winding turns round
    // Camera-space z of the bounding sphere's centre, so see-through pieces are sorted whole and
    // not triangle by triangle.
    float distance = 0.0f;
    size_t order = 0;  // found order, which breaks ties in the far-first sort
};

FrameRenderer::~FrameRenderer() = default;

FrameRenderer::FrameRenderer(std::vector<std::string> fontFiles) : _text(std::move(fontFiles)) {}

// The main camera wins, otherwise the first active one in the camera system's list. Null means
// that no world is drawn, but the canvases still are.
Camera* FrameRenderer::LiveCamera() {
    if (Camera* main = Camera::main()) return main;
    CameraSystem* system = CameraSystem::Find();
    if (!system) return nullptr;
    for (const Ref<Camera>& ref : system->cameras())
        if (Camera* camera = ref.Get(); camera && camera->isActiveAndEnabled()) return camera;
    return nullptr;
}

Picture FrameRenderer::Render(int width, int height) {
    Picture picture(width, height);
    Render(picture);
    return picture;
}

bool FrameRenderer::Screenshot(const std::string& path, int width, int height) {
    return PngFile::Write(Render(width, height), path);
}

// With an empty picture or no engine, the work ends after the fill. This also keeps the code below
// from running without a current engine.
void FrameRenderer::Render(Picture& target) {
    target.Fill(Picture::ToRgba8(kClearColor));
    if (target.empty() || !Engine::Current()) return;
    _target = &target;
    _raster.Begin(target);
    // Canvas corners come in screen pixels, while the picture may have another size: a 1920 wide
    // screen drawn into a 960 wide picture gives 0.5.
    _toPictureX = static_cast<float>(target.width()) / static_cast<float>(Camera::screenWidth());
    _toPictureY = static_cast<float>(target.height()) / static_cast<float>(Camera::screenHeight());
    _camera = LiveCamera();
    _lightDirection = SceneLightDirection();
    if (_camera) DrawWorld(*_camera);
    DrawCanvases();
    // The rasterizer keeps its flat depth between calls, so it is put back to "over everything"
    // after a world canvas may have changed it.
    _raster.SetFlatDepth(std::numeric_limits<float>::infinity());
    _camera = nullptr;
    _target = nullptr;
}

// ---- the world

bool FrameRenderer::SmallOnScreen(const Camera& camera, float radius, float distance) const {
    // Compares the sphere's diameter with the height of the view at its distance. With radius 0.5,
    // distance 10 and a 60 degree field of view, the view is 11.55 high; on a 1080 pixel picture
    // the mesh spans about 94 pixels, so the coarse one is used.
    constexpr float kCoarseBelowPixels = 100.0f;
    float across = 2.0f * radius;
    float view = camera.orthographic() ? 2.0f * camera.orthographicSize()
                                       : 2.0f * distance * std::tan(camera.fieldOfView() * 0.5f * Mathf::Deg2Rad);
    // With the centre at or before the near plane the view height is tiny, zero or negative and
    // says nothing about size, so the detailed mesh is taken.
    if (camera.orthographic() ? false : distance <= camera.nearClipPlane()) return false;
    return across / std::fabs(view) * static_cast<float>(_target->height()) < kCoarseBelowPixels;
}

bool FrameRenderer::OutOfView(const Camera& camera, Vector3 centre, float radius) {
    if (centre.z + radius < camera.nearClipPlane() || centre.z - radius > camera.farClipPlane()) return true;
    if (camera.orthographic()) {
        const float halfH = camera.orthographicSize(), halfW = halfH * camera.aspect();
        return std::fabs(centre.x) > halfW + radius || std::fabs(centre.y) > halfH + radius;
    }
    // Beyond a side plane by more than the radius (the plane's normal is not unit: scale the radius).
    const float tanH = std::tan(camera.fieldOfView() * 0.5f * Mathf::Deg2Rad), tanW = tanH * camera.aspect();
    // With a 90 degree view and aspect 1 both tangents are 1: a sphere of radius 1 at z = 10 is
    // out once its centre is more than 10 + 1.414 to the side.
    return std::fabs(centre.x) - radius * std::sqrt(1.0f + tanW * tanW) > centre.z * tanW ||
           std::fabs(centre.y) - radius * std::sqrt(1.0f + tanH * tanH) > centre.z * tanH;
}

void FrameRenderer::DrawWorld(Camera& camera) {
    Transform* eye = camera.transform();
    // Built with a scale of one, so a scaled camera object does not stretch the world.
    Matrix4x4 worldToCamera = Matrix4x4::TRS(eye->position(), eye->rotation(), Vector3::one).inverse();
    _worldToCamera = worldToCamera;
    _opaque.clear();
    _transparent.clear();
    detail::VisitObjectsOfType<MeshRenderer>(false, [&](MeshRenderer* renderer) {
        if (!renderer->isVisible()) return true;
        int layer = renderer->gameObject()->layer();
        // The range is tested before the shift, because shifting by a negative amount or by more
        // than 31 is undefined.
        if (layer < 0 || layer > 31 || !(camera.cullingMask() & (1 << layer))) return true;
        auto* filter = renderer->GetComponent<MeshFilter>();
        if (!filter || !filter->mesh) return true;
        // Written as a negated comparison so that a NaN alpha is skipped as well.
        if (!(renderer->color.a > 0.0f)) return true;
        if (filter->mesh->shape == PrimitiveShape::None) return true;
        Matrix4x4 localToWorld = renderer->transform()->localToWorldMatrix();
        Matrix4x4 toCamera = worldToCamera * localToWorld;
        // The mesh's bounding sphere in camera space: its centre, and its radius under the largest scale.
        const Bounds& local = filter->mesh->bounds;
        Vector3 centre = toCamera.MultiplyPoint3x4(local.center);
        // The matrix's first three columns are the mesh's axes in camera space, and their lengths
        // are its scales. A unit cube (extents 0.5 each, magnitude 0.866) whose longest axis is 3
        // gets a radius of about 2.6.
        Vector3 x(toCamera.m[0], toCamera.m[1], toCamera.m[2]), y(toCamera.m[4], toCamera.m[5], toCamera.m[6]),
            z(toCamera.m[8], toCamera.m[9], toCamera.m[10]);
        float scale = std::sqrt(std::max({Vector3::Dot(x, x), Vector3::Dot(y, y), Vector3::Dot(z, z)}));
        float radius = local.extents.magnitude() * scale;
        if (OutOfView(camera, centre, radius)) return true;
        const TriangleMesh& mesh = PrimitiveMeshes::For(filter->mesh->shape, SmallOnScreen(camera, radius, centre.z));
        if (mesh.vertices.empty()) return true;
        // A mirroring scale turns the winding round.
        bool flipped = Vector3::Dot(Vector3::Cross(x, y), z) < 0.0f;
        // An alpha of 1 or more counts as solid. The list's size before the push serves as the
        // found order.
        auto& list = renderer->color.a >= 1.0f ? _opaque : _transparent;
        list.push_back(Piece{&mesh, toCamera, renderer->color, flipped, centre.z, list.size()});
        return true;
    });
    for (const Piece& piece : _opaque) DrawPiece(piece, camera, false);
    // See-through ones over the solid world, farthest first; they test depth but do not write it.
    // (std::sort with the found order as tie-break: stable, and without stable_sort's buffer.)
    std::sort(_transparent.begin(), _transparent.end(), [](const Piece& a, const Piece& b) {
        return a.distance != b.distance ? a.distance > b.distance : a.order < b.order;
    });
    for (const Piece& piece : _transparent) DrawPiece(piece, camera, true);
    // Particles come last. As see-through meshes leave no depth behind, only solid ones can hide a
    // particle.
    DrawParticles(camera, worldToCamera);
}

void FrameRenderer::DrawParticles(Camera& camera, const Matrix4x4& worldToCamera) {
    const bool ortho = camera.orthographic();
    const float nearZ = camera.nearClipPlane(), farZ = camera.farClipPlane();
    const float halfH = ortho ? camera.orthographicSize() : std::tan(camera.fieldOfView() * 0.5f * Mathf::Deg2Rad);
    const float halfW = halfH * camera.aspect();
    const float w = static_cast<float>(_target->width()), h = static_cast<float>(_target->height());
    // The far plane expressed as a depth, the lowest value still in view because depth grows
    // towards the viewer.
    const float minDepth = ortho ? -farZ : 1.0f / farZ;
    // Maps a camera-space point to picture pixels, with y turned to run downwards. In perspective
    // with a 90 degree view (halfH = 1) and a 200 pixel high picture, y = 5 at z = 10 gives sy =
    // 0.5 and lands 50 pixels from the top.
    auto project = [&](Vector3 p) {
        float sx = ortho ? p.x / halfW : p.x / (p.z * halfW);
        float sy = ortho ? p.y / halfH : p.y / (p.z * halfH);
        return Rasterizer::Vertex{(0.5f + 0.5f * sx) * w, (0.5f - 0.5f * sy) * h, ortho ? -p.z : 1.0f / p.z};
    };
    detail::VisitObjectsOfType<ParticleSystem>(false, [&](ParticleSystem* system) {
        const int layer = system->gameObject()->layer();
        if (layer < 0 || layer > 31 || !(camera.cullingMask() & (1 << layer))) return true;
        for (const Particle& particle : system->particles()) {
            // Camera-facing squares that fade out over their life; they test depth but do not write it.
            const Vector3 e = worldToCamera.MultiplyPoint3x4(particle.position);
            // The centre decides for the whole square. Its corners differ from it only in x and y,
            // so they share its depth and need no clipping.
            if (e.z < nearZ || e.z > farZ || !(particle.size > 0.0f)) continue;
            // The share of life left scales the alpha: 0.5 s left of 2 s gives a quarter. A start
            // lifetime of zero counts as full life, which avoids dividing by zero.
            const float life = particle.startLifetime > 0.0f
                                   ? std::clamp(particle.remainingLifetime / particle.startLifetime, 0.0f, 1.0f)
                                   : 1.0f;
            const float alpha = particle.color.a * life;
            if (!(alpha > 0.0f)) continue;
            // The alpha goes to the rasterizer as its own argument, so the ink itself is made
            // opaque.
            Color opaque = particle.color;
            opaque.a = 1.0f;
            const float half = particle.size * 0.5f;
            const Rasterizer::Vertex a = project(e + Vector3(-half, -half, 0.0f)),
                                     b = project(e + Vector3(half, -half, 0.0f)),
                                     c = project(e + Vector3(half, half, 0.0f)),
                                     d = project(e + Vector3(-half, half, 0.0f));
            const Rgba8 ink = Picture::ToRgba8(opaque);
            _raster.DepthTriangle(a, b, c, ink, alpha, false, minDepth);
            _raster.DepthTriangle(a, c, d, ink, alpha, false, minDepth);
        }
        return true;
    });
}

void FrameRenderer::DrawPiece(const Piece& piece, Camera& camera, bool transparent) {
    const bool ortho = camera.orthographic();
    const float nearZ = camera.nearClipPlane(), farZ = camera.farClipPlane();
    const float halfH = ortho ? camera.orthographicSize() : std::tan(camera.fieldOfView() * 0.5f * Mathf::Deg2Rad);
    const float halfW = halfH * camera.aspect();
    const float w = static_cast<float>(_target->width()), h = static_cast<float>(_target->height());
    const float minDepth = ortho ? -farZ : 1.0f / farZ;
    // Turned into camera space, where the face normals below are worked out, and negated to point
    // at the sun.
    Vector3 toSun = Quaternion::Inverse(camera.transform()->rotation()) * (_lightDirection * -1.0f);
    Color base = piece.colour;
    base.a = 1.0f;
    const Rgba8 lit = Picture::ToRgba8(base);  // at full light
    float alpha = transparent ? piece.colour.a : 1.0f;

    auto project = [&](Vector3 p) {
        float sx = ortho ? p.x / halfW : p.x / (p.z * halfW);
        float sy = ortho ? p.y / halfH : p.y / (p.z * halfH);
        return Rasterizer::Vertex{(0.5f + 0.5f * sx) * w, (0.5f - 0.5f * sy) * h, ortho ? -p.z : 1.0f / p.z};
    };

    // Every corner once into camera space (and onto the picture when in front of the near plane).
    const TriangleMesh& mesh = *piece.mesh;
    const float* m = piece.toCamera.m;
    // These buffers are shared by all pieces and resizing does not clear them. A corner before the
    // near plane leaves an old value in _projected, which must not be read; the whole-triangle
    // path checks all three corners first.
    _eye.resize(mesh.vertices.size());
    _projected.resize(mesh.vertices.size());
    for (size_t i = 0; i < mesh.vertices.size(); ++i) {
        const Vector3& q = mesh.vertices[i];
        Vector3 e{m[0] * q.x + m[4] * q.y + m[8] * q.z + m[12], m[1] * q.x + m[5] * q.y + m[9] * q.z + m[13],
                  m[2] * q.x + m[6] * q.y + m[10] * q.z + m[14]};
        _eye[i] = e;
        if (e.z >= nearZ) _projected[i] = project(e);
    }
    for (size_t i = 0; i + 2 < mesh.indices.size(); i += 3) {
        const uint16_t corner[3] = {mesh.indices[i], mesh.indices[i + 1], mesh.indices[i + 2]};
        const Vector3 p[3] = {_eye[corner[0]], _eye[corner[1]], _eye[corner[2]]};
        // Only triangles wholly before the near plane or wholly beyond the far one are dropped
        // here. Those crossing the near plane are clipped below, and those crossing the far plane
        // go on with minDepth as their limit.
        if (p[0].z < nearZ && p[1].z < nearZ && p[2].z < nearZ) continue;
        if (p[0].z > farZ && p[1].z > farZ && p[2].z > farZ) continue;
        // Left unnormalised: the facing test needs only its sign, and the light term divides by
        // the length later. A mirrored piece has its winding reversed, so its normal is turned
        // back.
        Vector3 n = Vector3::Cross(p[1] - p[0], p[2] - p[0]);
        if (piece.flipped) n = n * -1.0f;
        // Facing the eye: towards the camera's origin, or against the view axis for an orthographic one.
        float facing = ortho ? -n.z : -Vector3::Dot(n, p[0]);
        // Edge-on triangles (zero) count as facing away. On a closed mesh such faces can be
        // skipped, since its front covers them.
        if (facing <= 0.0f) {
            if (mesh.closed) continue;
            n = n * -1.0f;  // an open surface shows its other side
        }
        float length = std::sqrt(Vector3::Dot(n, n));
        // Triangles without area have no normal; skipping them avoids a division by zero.
        if (!(length > 0.0f)) continue;
        float light = kAmbient + kSun * std::max(0.0f, Vector3::Dot(n, toSun) / length);
        // Shades in 256ths to stay in integers. Light 0.45 gives 115, so a channel of 200 becomes
        // 200 * 115 >> 8 = 89; full light gives 256 and leaves it at 200.
        int shade = static_cast<int>(light * 256.0f);
        Rgba8 colour{static_cast<uint8_t>(lit.r * shade >> 8), static_cast<uint8_t>(lit.g * shade >> 8),
                     static_cast<uint8_t>(lit.b * shade >> 8), 255};

        if (p[0].z >= nearZ && p[1].z >= nearZ && p[2].z >= nearZ) {
            _raster.DepthTriangle(_projected[corner[0]], _projected[corner[1]], _projected[corner[2]], colour, alpha,
                                  !transparent, minDepth);
            continue;
        }
        // Clip against the near plane: a triangle becomes up to a quad.
        Vector3 kept[4];
        // Walks the three edges, keeping corners in front and adding a point where an edge crosses
        // the plane. One corner in front gives 3 points and two give 4, so four places are enough.
        int count = 0;
        for (int k = 0; k < 3; ++k) {
            const Vector3& a = p[k];
            const Vector3& b = p[(k + 1) % 3];
            bool aIn = a.z >= nearZ, bIn = b.z >= nearZ;
            if (aIn) kept[count++] = a;
            if (aIn != bIn) {
                // The two ends lie on different sides, so the divisor cannot be zero. With near
                // 0.3, a.z = 0.1 and b.z = 0.5, t is 0.5, halfway along the edge.
                float t = (nearZ - a.z) / (b.z - a.z);
                kept[count++] = a + (b - a) * t;
            }
        }
        if (count < 3) continue;
        Rasterizer::Vertex s[4];
        // The crossing points are new, so the kept points are projected here; a quad is then drawn
        // as the fan 0-1-2 and 0-2-3.
        for (int k = 0; k < count; ++k) s[k] = project(kept[k]);
        for (int k = 1; k + 1 < count; ++k)
            _raster.DepthTriangle(s[0], s[k], s[k + 1], colour, alpha, !transparent, minDepth);
    }
}

// ---- the canvases

void FrameRenderer::DrawCanvases() {
    UiSystem* ui = UiSystem::Find();
    if (!ui) return;
    _layers.clear();
    for (const Ref<Canvas>& ref : ui->canvases())
        if (Canvas* canvas = ref.Get(); canvas && canvas->sortsOnItsOwn() && canvas->shown()) _layers.push_back(canvas);
    // Back to front: world canvases under overlay ones, then by sorting order, later ones on top.
    // An insertion sort: stable, allocates nothing, and the canvases are few.
    auto below = [](const Canvas* a, const Canvas* b) {
        bool aOverlay = a->renderMode() == RenderMode::ScreenSpaceOverlay;
        bool bOverlay = b->renderMode() == RenderMode::ScreenSpaceOverlay;
        // When just one of the two is an overlay, the other lies below whatever the sorting orders
        // say. Modes other than overlay all count as the lower kind.
        if (aOverlay != bOverlay) return bOverlay;
        return a->sortingOrder() < b->sortingOrder();
    };
    // Canvases swap only when strictly below, so equal ones keep their enable order: sorting
    // orders 5, 0, 5 become 0, 5, 5 with the two fives as they were.
    for (size_t i = 1; i < _layers.size(); ++i)
        for (size_t j = i; j > 0 && below(_layers[j], _layers[j - 1]); --j) std::swap(_layers[j], _layers[j - 1]);
    for (Canvas* layer : _layers) {
        // World canvases hide behind what stands in front of them; the others lie over everything.
        _inWorldCanvas = _camera && layer->renderMode() == RenderMode::WorldSpace;
        DrawTree(*layer->transform(), *layer);
    }
    _inWorldCanvas = false;
}

// Draws an object's own graphics before its children, so children cover their parent and later
// siblings cover earlier ones. Testing activeSelf is enough below the layer's root, because an
// inactive parent has already ended the walk.
void FrameRenderer::DrawTree(Transform& transform, const Canvas& layer) {
    GameObject* go = transform.gameObject();
    if (!go || !go->activeSelf()) return;
    // The layer's own canvas is exempt: it sorts on its own, so the test inside would end the walk
    // at its root.
    if (&transform != layer.transform()) {
        if (auto* nested = go->GetComponent<Canvas>()) {
            if (!nested->enabled()) return;       // a disabled canvas hides all it holds
            if (nested->sortsOnItsOwn()) return;  // drawn as its own layer
        }
    }
    for (const auto& component : go->components())
        if (auto* graphic = dynamic_cast<Graphic*>(component.get()); graphic && graphic->isActiveAndEnabled())
            DrawGraphic(*graphic);
    for (Transform* child : transform.children())
        if (child) DrawTree(*child, layer);
}

void FrameRenderer::DrawGraphic(Graphic& graphic) {
    RectTransform* rect = graphic.rectTransform();
    if (!rect) return;
    Vector2 corners[4];
    if (!RectTransformUtility::ScreenCorners(*rect, corners)) return;
    // Screen y runs up and picture y runs down. With a factor of 0.5 and a picture 540 high,
    // screen y 1080 lands on 0 and screen y 0 on 540.
    for (Vector2& c : corners) c = {c.x * _toPictureX, static_cast<float>(_target->height()) - c.y * _toPictureY};
    Color colour = graphic.color();
    colour.a *= CanvasGroup::EffectiveAlpha(*rect);
    // A control tints its graphic while pressed or unusable, as the default colour tint does.
    if (auto* control = graphic.GetComponent<Selectable>(); control && control->targetGraphic() == &graphic) {
        // Pressed and unusable controls get the same darkening, but an unusable one also loses
        // half its alpha: 0.8 becomes 0.4.
        float tint = !control->IsInteractable() ? 0.78f : control->isPointerDown() ? 0.78f : 1.0f;
        colour = Color(colour.r * tint, colour.g * tint, colour.b * tint,
                       colour.a * (control->IsInteractable() ? 1.0f : 0.5f));
    }
    if (!(colour.a > 0.0f)) return;
    // Set anew for each graphic drawn, since the rasterizer would otherwise go on using the depth
    // of the one before.
    _raster.SetFlatDepth(_inWorldCanvas ? WorldGraphicDepth(*rect) : std::numeric_limits<float>::infinity());

    if (auto* image = dynamic_cast<Image*>(&graphic)) {
        DrawImage(*image, corners, colour);
    } else if (auto* text = dynamic_cast<TextMeshProUGUI*>(&graphic)) {
        // Text is laid out in the upright box round the four corners, so a turned rectangle does
        // not turn its text.
        float left = std::min({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
        float right = std::max({corners[0].x, corners[1].x, corners[2].x, corners[3].x});
        float top = std::min({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
        float bottom = std::max({corners[0].y, corners[1].y, corners[2].y, corners[3].y});
        // Canvas units to picture pixels, measured along the rectangle's own height.
        float units = rect->rect().height;
        // A rectangle 50 units high whose left edge spans 25 pixels gives 0.5, so font size 24 is
        // drawn at 12 pixels. The edge's length is used and not the box, which grows when the
        // rectangle is turned. Without a height, the vertical screen scale stands in.
        float pixelsPerUnit = units > 0.0f ? (corners[1] - corners[0]).magnitude() / units : _toPictureY;
        _text.Draw(_raster, text->text(), left, top, right - left, bottom - top, text->fontSize() * pixelsPerUnit,
                   text->alignment(), colour);
    }
}

// Gives the whole graphic one depth, that of its nearest corner moved slightly closer. In
// perspective, corners at z 2.05 and 4.05 become 2 and 4, giving 0.5 and 0.25, and 0.5 is used. It
// needs a camera, which _inWorldCanvas guarantees.
float FrameRenderer::WorldGraphicDepth(const RectTransform& rect) const {
    constexpr float kTowardsCamera = 0.05f;  // metres: a label on a pad or a bubble on a head still shows
    Vector3 corners[4];
    rect.GetWorldCorners(corners);
    // Starts at minus infinity and not at zero, because orthographic depths in front of the camera
    // are negative.
    float nearest = -std::numeric_limits<float>::infinity();
    for (const Vector3& c : corners) {
        const float z = _worldToCamera.MultiplyPoint3x4(c).z - kTowardsCamera;
        if (_camera->orthographic())
            nearest = std::max(nearest, -z);
        else if (z > 0.0f)
            nearest = std::max(nearest, 1.0f / z);
        else
            return std::numeric_limits<float>::infinity();  // reaches behind the eye: drawn over all
    }
    return nearest;
}

void FrameRenderer::DrawImage(Image& image, const Vector2 corners[4], Color colour) {
    // Corners: bottom left, top left, top right, bottom right; (u, v) runs along the bottom and left edges.
    UiFill::Outline(image, _outline);
    const std::vector<Vector2>& shape = _outline;
    if (shape.size() < 3) return;
    // Two edge vectors place the outline, so it follows a turned or slanted rectangle: (0.5, 1) is
    // the middle of the top edge. The top right corner itself is not read, and the shape is taken
    // as a parallelogram.
    Vector2 origin = corners[0], alongU = corners[3] - corners[0], alongV = corners[1] - corners[0];
    auto place = [&](Vector2 uv) {
        Vector2 p = origin + alongU * uv.x + alongV * uv.y;
        return Rasterizer::Vertex{p.x, p.y, 0.0f};
    };
    Color opaque = colour;
    opaque.a = 1.0f;
    Rgba8 ink = Picture::ToRgba8(opaque);
    // The outline is a fan round its first point.
    Rasterizer::Vertex first = place(shape[0]);
    // The fan fills the outline correctly only if the whole shape can be seen from its first
    // point, as with a convex one.
    for (size_t i = 1; i + 1 < shape.size(); ++i)
        _raster.FlatTriangle(first, place(shape[i]), place(shape[i + 1]), ink, colour.a);
}

}  // namespace engine
