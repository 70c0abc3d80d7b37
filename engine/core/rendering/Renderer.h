#pragma once
// Something drawn: its colour and its world-space bounding box.
#include <memory>
#include <vector>

#include "engine/core/Bounds.h"
#include "engine/core/Color.h"
#include "engine/core/Component.h"
#include "engine/core/rendering/Material.h"

namespace engine {

class Renderer : public Component {
public:
    bool enabled = true;
    Color color = Color::white;
    // Shared with every renderer given the same one; null draws with no material. It is the first
    // of the renderer's material slots.
    std::shared_ptr<Material> sharedMaterial;

    // Every slot's material as assigned (the assets, or this renderer's copies once made).
    std::vector<std::shared_ptr<Material>> sharedMaterials() const;
    // Slot 0 goes to sharedMaterial; an empty list leaves one empty slot.
    void SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials);
    // This renderer's own copy of each slot, made from its asset on first use and kept in the slot,
    // so writes reach this renderer only. A slot with no material gets a fresh one.
    std::vector<Material*> materials();
    // The own copy of slot 0.
    Material* material();
    // The own copy of one slot, as materials() gives it without building the list; null past the
    // last slot. For per-frame writes.
    Material* materialAt(size_t slot);
    // How many slots there are, without making copies or a list.
    size_t materialCount() const { return 1 + _moreShared.size(); }
    // Axis-aligned box around what is drawn, in world space.
    virtual Bounds bounds() const = 0;
    // Visible when enabled on an active object.
    bool isVisible() const;

private:
    Material* OwnCopy(std::shared_ptr<Material>& slot, std::shared_ptr<Material>& copy);

    std::vector<std::shared_ptr<Material>> _moreShared;  // slots 1 and on
    std::vector<std::shared_ptr<Material>> _copies;      // per slot, the copy this renderer made
};

// Draws its object's MeshFilter mesh.
class MeshRenderer : public Renderer {
public:
    Bounds bounds() const override;
};

}  // namespace engine
