#pragma once
// Base of everything that lives in a scene: game objects and their components.
#include <cstdint>
#include <string>

namespace engine {

class Engine;

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Unique for the life of the process; also the generation a Ref checks.
    uint32_t GetInstanceID() const { return _id; }
    uint32_t slot() const { return _slot; }
    // True from the Destroy call on (the object still lives until the end of the frame).
    bool destroyRequested() const { return _destroyRequested; }

    virtual std::string name() const = 0;

    // Destroyed at the end of the frame, or after `delay` seconds of scaled time.
    static void Destroy(Object* obj, float delay = 0.0f);
    static void DestroyImmediate(Object* obj);

private:
    friend class Engine;
    friend class ObjectTable;
    uint32_t _slot = 0;
    uint32_t _id = 0;
    bool _destroyRequested = false;
};

}  // namespace engine
