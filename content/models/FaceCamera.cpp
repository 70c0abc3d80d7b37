/*
 * Copies the main camera's rotation onto the object; with no main camera it keeps its last
 * rotation.
 */
#include "content/models/FaceCamera.h"

#include "engine/camera/Camera.h"
#include "engine/core/Transform.h"

namespace Game::Content::Models {

void FaceCamera::LateUpdate() {
    if (engine::Camera* camera = engine::Camera::main()) transform()->SetRotation(camera->transform()->rotation());
}

}  // namespace Game::Content::Models
