#pragma once
// Base of everything drawn on a canvas: a colour and whether it takes pointer hits. Drawing is the
// window's business; a graphic only keeps what is drawn.
#include <memory>

#include "engine/core/Behaviour.h"
#include "engine/core/Color.h"
#include "engine/core/rendering/Material.h"

namespace engine {

class Canvas;
class RectTransform;

class Graphic : public Behaviour {
public:
    Color color() const { return _color; }
    virtual void SetColor(Color value) { _color = value; }
    // Hits land on graphics with this on, whatever their alpha: a clear image still blocks.
    bool raycastTarget() const { return _raycastTarget; }
    void SetRaycastTarget(bool value) { _raycastTarget = value; }

    // The material it is drawn with; none means the default one.
    const std::shared_ptr<Material>& material() const { return _material; }
    void SetMaterial(std::shared_ptr<Material> material) { _material = std::move(material); }

    RectTransform* rectTransform() const;
    Canvas* canvas() const;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    Color _color = Color::white;
    std::shared_ptr<Material> _material;
    bool _raycastTarget = true;
};

}  // namespace engine
