/*
 * Play enables the component and sets the frame count and the first frame; Update then shows one
 * mesh per frame, so the pace follows the frame rate. With 3 meshes the index runs 0, 1, 2, 0.
 */
#include "game/shell/world/AnimatedMesh.h"

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Random.h"
#include "engine/core/Strings.h"

namespace Game::Scripts {

void AnimatedMesh::Play(const std::string& animName, bool useRandomIndex) {
    if (animName == animationName) return;
    SetEnabled(true);
    animationName = animName;
    lenght = static_cast<int>(animationMeshes.size());
    animationIndex = useRandomIndex && lenght > 1 ? engine::Random::Range(0, lenght - 1) : 0;
}

void AnimatedMesh::Update() {
    if (animationMeshes.empty() || lenght <= 0) {
        if (!_warnedEmpty) {
            engine::Log::Warning(
                engine::StrCat("AnimatedMesh on '", gameObject()->name(), "': no meshes listed; nothing plays."));
            _warnedEmpty = true;
        }
        return;
    }
    // The index and the list are public and may change after Play, so the index is checked again
    // before it is used.
    if (animationIndex < 0 || animationIndex >= static_cast<int>(animationMeshes.size())) animationIndex = 0;
    if (engine::MeshFilter* f = filter.Get()) f->mesh = animationMeshes[static_cast<size_t>(animationIndex)];
    if (++animationIndex >= lenght) animationIndex = 0;
}

}  // namespace Game::Scripts
