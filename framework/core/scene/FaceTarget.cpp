/*
 * Takes the main camera's transform once at start and blends the object's rotation toward it after
 * each frame's updates.
 */
#include "framework/core/scene/FaceTarget.h"

#include <algorithm>

#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Quaternion.h"
#include "engine/core/Strings.h"
#include "engine/core/Time.h"
#include "framework/core/scene/CurrentLevelCamera.h"

namespace ZorvStudio {

void FaceTarget::Start() {
    CurrentLevelCamera* cameras = CurrentLevelCamera::Current();
    // Looked up just here: a camera provided or swapped later is not picked up unless target is
    // set from outside.
    target = cameras ? cameras->mainCamera() : nullptr;
    if (!target) {
        engine::Log::Warning(engine::StrCat("FaceTarget on ", gameObject()->name(),
                                            " found no main camera; the level must provide one before this starts."));
    }
}

void FaceTarget::LateUpdate() {
    engine::Transform* to = target.Get();
    if (!to) return;
    // The fixed step makes the share the same whatever the frame took: 0.02 × 10 closes a fifth of
    // the remaining turn per frame.
    float factor = std::min(engine::Time::fixedDeltaTime() * lerpSpeed, 1.0f);
    transform()->SetRotation(engine::Quaternion::Lerp(transform()->rotation(), to->rotation(), factor));
}

}  // namespace ZorvStudio
