#pragma once

namespace ZorvStudio::ArcadeIdleSystem {

class DropZone;

// A building told when one of its drop zones is ready for action.
class IDropZone {
public:
    virtual ~IDropZone() = default;
    virtual void DropZoneHandle(DropZone& zone) = 0;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
