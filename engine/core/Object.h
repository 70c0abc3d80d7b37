#pragma once
// Base of everything that lives in a scene: game objects and their components.
#include <cstddef>
#include <cstdint>
#include <new>
#include <string>

#include "engine/core/BehaviourBlocks.h"

namespace engine {

class Engine;

class Object {
public:
    Object();
    virtual ~Object();
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    // Scene objects come from BehaviourBlocks (behaviours override this with their own family), so
    // a copy built after another was destroyed reuses its blocks instead of reaching the heap.
    static void* operator new(std::size_t size) { return BehaviourBlocks::Allocate(size, BlockFamily::Object); }
    static void operator delete(void* p, std::size_t size) noexcept {
        BehaviourBlocks::Release(p, size, BlockFamily::Object);
    }
    static void* operator new(std::size_t size, std::align_val_t align) { return ::operator new(size, align); }
    static void operator delete(void* p, std::size_t size, std::align_val_t align) noexcept {
        ::operator delete(p, size, align);
    }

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
