#pragma once
// Draws the current engine's frame as a player sees it: the world from the live camera (each
// visible mesh renderer as its primitive, flat-shaded by one directional light, in its colour and
// alpha, depth-tested per pixel; particles as camera-facing squares fading over their life), then the canvases on top
// in their order (images as their colour and fill, texts in a real font, canvas-group alpha). Works without a display,
// at any size: the picture is the engine's screen scaled to it.
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/core/Matrix4x4.h"
#include "engine/core/Ref.h"
#include "engine/core/Vector2.h"
#include "engine/core/Vector3.h"
#include "engine/core/rendering/Light.h"
#include "engine/view/Picture.h"
#include "engine/view/Rasterizer.h"
#include "engine/view/TextRenderer.h"

namespace engine {

class Camera;
class Canvas;
class Graphic;
class Image;
class RectTransform;
class Transform;

class FrameRenderer {
public:
    // Behind everything: the colour where no object is drawn.
    static constexpr Color kClearColor{0.62f, 0.66f, 0.70f, 1.0f};
    // The direction the light travels, as the default sun (pitched 50 degrees, turned -30). A
    // scene with an enabled directional Light is lit along that light's forward axis instead.
    static const Vector3 kLightDirection;
    // This frame's light direction: the first directional light that is on, else kLightDirection.
    // The light is kept between frames and looked up again only once it is gone or off.
    Vector3 SceneLightDirection();

    explicit FrameRenderer(std::vector<std::string> fontFiles = TextRenderer::DefaultFontFiles());
    ~FrameRenderer();

    // Renders into `target` at its size; an empty picture stays empty.
    void Render(Picture& target);
    Picture Render(int width, int height);
    // Renders at the size and writes a PNG; false (logged) when the file cannot be written.
    bool Screenshot(const std::string& path, int width, int height);

    // The camera the world is seen through: the main camera, else the first enabled one; null for none.
    static Camera* LiveCamera();

private:
    struct Piece;
    // Whether an object covers so few pixels that its round shape may have fewer facets.
    bool SmallOnScreen(const Camera& camera, float radius, float distance) const;
    // Whether a bounding sphere (camera space) lies wholly outside the view, so its mesh is skipped.
    static bool OutOfView(const Camera& camera, Vector3 centre, float radius);
    void DrawWorld(Camera& camera);
    void DrawPiece(const Piece& piece, Camera& camera, bool transparent);
    void DrawParticles(Camera& camera, const Matrix4x4& worldToCamera);
    void DrawCanvases();
    void DrawTree(Transform& transform, const Canvas& layer);
    void DrawGraphic(Graphic& graphic);
    // The depth of a world canvas's graphic at its nearest corner, a little towards the camera.
    float WorldGraphicDepth(const RectTransform& rect) const;
    void DrawImage(Image& image, const Vector2 corners[4], Color colour);

    Picture* _target = nullptr;
    Rasterizer _raster;
    TextRenderer _text;
    // Kept from frame to frame, so a steady frame allocates nothing.
    std::vector<Piece> _opaque;
    std::vector<Piece> _transparent;
    std::vector<Canvas*> _layers;
    std::vector<Vector2> _outline;
    std::vector<Vector3> _eye;  // the current piece's corners in camera space
    std::vector<Rasterizer::Vertex> _projected;
    Camera* _camera = nullptr;  // this frame's, for the world canvases' depth
    Vector3 _lightDirection;    // this frame's
    Ref<Light> _light;          // the light of the last frame
    Matrix4x4 _worldToCamera;
    bool _inWorldCanvas = false;
    float _toPictureX = 1.0f;  // screen pixels to picture pixels
    float _toPictureY = 1.0f;
};

}  // namespace engine
