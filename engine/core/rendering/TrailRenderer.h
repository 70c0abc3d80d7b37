#pragma once
// A trail drawn behind a moving object. Headless it draws nothing; the game switches it on and off
// (`enabled`) and clears it when a pooled object is reused elsewhere.
#include "engine/core/rendering/Renderer.h"

namespace engine {

class TrailRenderer : public Renderer {
public:
    float time = 0.5f;     // seconds a point of the trail stays
    bool emitting = true;  // off: no new points

    // Drops the points drawn so far, so a reused object draws no line from its old place.
    void Clear() { ++_clears; }
    int clearCount() const { return _clears; }

    // The object's position: the trail's own points are not kept.
    Bounds bounds() const override;

private:
    int _clears = 0;
};

}  // namespace engine
