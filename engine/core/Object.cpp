/*
 * Enters each object into the current ObjectTable for its lifetime and passes destroy requests on
 * to the running engine.
 */
#include "engine/core/Object.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/ObjectTable.h"

namespace engine {

Object::Object() {
    // Without a table the slot and id stay 0, and slot 0 is never handed out.
    if (ObjectTable* table = ObjectTable::current()) table->Register(*this);
}

Object::~Object() {
    // If another table is current by now, Unregister finds no slot pointing at this object and
    // changes nothing.
    if (ObjectTable* table = ObjectTable::current()) table->Unregister(*this);
}

void Object::Destroy(Object* obj, float delay) {
    if (!obj) return;
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Error("Object::Destroy called with no running engine; create an engine::Engine first.");
        return;
    }
    engine->QueueDestroy(*obj, delay);
}

void Object::DestroyImmediate(Object* obj) {
    if (!obj) return;
    Engine* engine = Engine::Current();
    if (!engine) {
        Log::Error("Object::DestroyImmediate called with no running engine; create an engine::Engine first.");
        return;
    }
    engine->DestroyNow(*obj);
}

}  // namespace engine
