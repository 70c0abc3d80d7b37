#pragma once
// Something drawn: its colour and its world-space bounding box.
#include <memory>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/Material.h"

namespace engine {

class Renderer : public Component {
public:
    bool enabled = true;
    Color color = Color::white;
    // Shared with every renderer given the same one; null draws with no material.
    std::shared_ptr<Material> sharedMaterial;
    // Axis-aligned box around what is drawn, in world space.
    virtual Bounds bounds() const = 0;
    // Visible when enabled on an active object.
    bool isVisible() const;
};

// Draws its object's MeshFilter mesh.
class MeshRenderer : public Renderer {
public:
    Bounds bounds() const override;
};

}  // namespace engine
