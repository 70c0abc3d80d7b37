/*
 * Manages a renderer's material slots and computes a mesh renderer's world box. Slot 0 is the
 * public sharedMaterial and the others sit in a private list, while a parallel list remembers the
 * copies made for this renderer. Asking for an own material swaps the slot's asset for a copy, so
 * later shared reads return that copy too.
 */
#include "engine/core/rendering/Renderer.h"

#include "engine/core/GameObject.h"
#include "engine/core/rendering/MeshFilter.h"

namespace engine {

bool Renderer::isVisible() const { return enabled && gameObject() && gameObject()->activeInHierarchy(); }

std::vector<std::shared_ptr<Material>> Renderer::sharedMaterials() const {
    std::vector<std::shared_ptr<Material>> all{sharedMaterial};
    all.insert(all.end(), _moreShared.begin(), _moreShared.end());
    return all;
}

void Renderer::SetSharedMaterials(std::vector<std::shared_ptr<Material>> materials) {
    sharedMaterial = materials.empty() ? nullptr : materials.front();
    // With no or one material the range is end to end, which empties the list. Three materials
    // leave the second and third here as slots 1 and 2.
    _moreShared.assign(materials.size() > 1 ? materials.begin() + 1 : materials.end(), materials.end());
}

Material* Renderer::OwnCopy(std::shared_ptr<Material>& slot, std::shared_ptr<Material>& copy) {
    // A slot assigned anew since the copy was made gets a new copy of what it holds now.
    if (!copy || slot != copy) {
        // Copies into a new object, so other holders of the asset see no change.
        copy = slot ? std::make_shared<Material>(*slot) : std::make_shared<Material>();
        slot = copy;
    }
    return copy.get();
}

std::vector<Material*> Renderer::materials() {
    // Keeps the copies parallel to the slots: entry 0 belongs to sharedMaterial and entry i + 1 to
    // _moreShared[i].
    _copies.resize(1 + _moreShared.size());
    std::vector<Material*> own{OwnCopy(sharedMaterial, _copies[0])};
    for (size_t i = 0; i < _moreShared.size(); ++i) own.push_back(OwnCopy(_moreShared[i], _copies[i + 1]));
    return own;
}

Material* Renderer::material() {
    if (_copies.empty()) _copies.resize(1);
    return OwnCopy(sharedMaterial, _copies[0]);
}

Material* Renderer::materialAt(size_t slot) {
    // With two extra materials the valid slots are 0 to 2. Slot 0 passes even when the extra list
    // is empty.
    if (slot > _moreShared.size()) return nullptr;
    if (_copies.size() < 1 + _moreShared.size()) _copies.resize(1 + _moreShared.size());
    return OwnCopy(slot == 0 ? sharedMaterial : _moreShared[slot - 1], _copies[slot]);
}

Bounds MeshRenderer::bounds() const {
    auto* filter = GetComponent<MeshFilter>();
    if (!filter || !filter->mesh) return Bounds(transform()->position(), Vector3::zero);
    // The world box around the local box's eight corners.
    const Bounds& local = filter->mesh->bounds;
    Vector3 min = local.min(), max = local.max();
    Bounds world(transform()->TransformPoint(min), Vector3::zero);
    // The bits of i choose the corner: 5 is binary 101, so it takes max x, min y and max z. Corner
    // 0 already seeded the box. A rotation can make any corner the outermost, so two would not be
    // enough.
    for (int i = 1; i < 8; ++i) {
        Vector3 corner((i & 1) ? max.x : min.x, (i & 2) ? max.y : min.y, (i & 4) ? max.z : min.z);
        world.Encapsulate(transform()->TransformPoint(corner));
    }
    return world;
}

}  // namespace engine
