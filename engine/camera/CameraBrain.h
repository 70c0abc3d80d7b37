#pragma once
// Sits beside a Camera and drives it from the virtual cameras: each frame, after every
// LateUpdate, the highest priority candidate becomes live. A change of live camera blends over
// defaultBlend (read at the moment of the change) or cuts when its time is 0 or its style Cut;
// the very first live camera always cuts in. A change during a blend blends on from the view of
// that moment. Blends run on scaled time. With no candidate the camera stays where it is.
#include "engine/camera/CameraBlendDefinition.h"
#include "engine/camera/CameraState.h"
#include "engine/camera/VirtualCamera.h"
#include "engine/core/Behaviour.h"
#include "engine/core/Event.h"
#include "engine/core/Ref.h"

namespace engine {

class Camera;

class CameraBrain : public Behaviour {
public:
    CameraBlendDefinition defaultBlend;
    // (incoming, outgoing); outgoing is null for the first live camera or when it is gone.
    Event<VirtualCamera*, VirtualCamera*> onCameraActivated;

    VirtualCamera* ActiveVirtualCamera() const { return _live.Get(); }
    bool IsBlending() const { return _blending; }
    // The camera on the brain's object (null when there is none).
    Camera* OutputCamera() const;
    // The view written to the camera by the last update.
    const CameraState& currentState() const { return _output; }

    // Chooses the live camera, advances the blend and writes the camera (the camera system calls
    // this once per frame).
    void ManualUpdate(float deltaTime);

    void OnEnable() override;
    void OnDisable() override;

private:
    void SwitchTo(VirtualCamera* incoming);
    void Apply(Camera& camera);

    Ref<VirtualCamera> _live;
    bool _hasOutput = false;
    CameraState _output;

    bool _blending = false;
    Ref<VirtualCamera> _blendFrom;  // null when blending from a frozen view
    CameraState _blendFromState;
    float _blendElapsed = 0.0f;
    float _blendDuration = 0.0f;
    bool _warnedNoCamera = false;
    bool _warnedBadLens = false;
};

}  // namespace engine
