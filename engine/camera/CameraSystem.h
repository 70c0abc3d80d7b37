#pragma once
// The engine's camera bookkeeping: the screen size, the enabled cameras, virtual cameras and
// brains. After every LateUpdate it moves each candidate virtual camera, then runs each brain.
#include <cstdint>
#include <vector>

#include "engine/core/Ref.h"
#include "engine/core/Subsystem.h"

namespace engine {

class Camera;
class CameraBrain;
class Engine;
class VirtualCamera;

class CameraSystem : public Subsystem {
public:
    static constexpr int kDefaultWidth = 1080;
    static constexpr int kDefaultHeight = 1920;

    explicit CameraSystem(Engine& engine);

    // The current engine's system (created on first use), or null without one.
    static CameraSystem& Get();
    static CameraSystem* Find();

    int screenWidth() const { return _width; }
    int screenHeight() const { return _height; }
    void SetScreenSize(int width, int height);

    // Enabled cameras in enable order.
    const std::vector<Ref<Camera>>& cameras() const { return _cameras; }
    // The candidate with the highest priority; ties go to the one enabled last.
    VirtualCamera* HighestPriority() const;
    uint64_t NextActivationOrder() { return ++_activations; }

    void Register(Camera& camera);
    void Unregister(Camera& camera);
    void Register(VirtualCamera& rig);
    void Unregister(VirtualCamera& rig);
    void Register(CameraBrain& brain);
    void Unregister(CameraBrain& brain);

    uint32_t stages() const override;
    void Run(FrameStage stage) override;

private:
    int _width = kDefaultWidth;
    int _height = kDefaultHeight;
    uint64_t _activations = 0;
    std::vector<Ref<Camera>> _cameras;
    std::vector<Ref<VirtualCamera>> _rigs;
    std::vector<Ref<CameraBrain>> _brains;
};

}  // namespace engine
