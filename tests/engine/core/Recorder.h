/*
 * Gives tests a behaviour that appends "label.Hook" to a journal for each hook it overrides.
 * Recorders sharing one journal show how their hooks interleave. The journal is held by raw
 * pointer and written even in OnDestroy, so it must outlive the recorder.
 */
#pragma once
// A behaviour that writes every hook it receives into a shared journal.
#include <string>
#include <vector>

#include "engine/core/Behaviour.h"

namespace enginetest {

using Journal = std::vector<std::string>;

class Recorder : public engine::Behaviour {
public:
    Recorder(Journal* journal, std::string label) : _journal(journal), _label(std::move(label)) {}
    void Awake() override { Note("Awake"); }
    void OnEnable() override { Note("OnEnable"); }
    void Start() override { Note("Start"); }
    void FixedUpdate() override { Note("FixedUpdate"); }
    void Update() override {
        Note("Update");
        if (onUpdate) onUpdate();
    }
    void LateUpdate() override { Note("LateUpdate"); }
    void OnDisable() override { Note("OnDisable"); }
    void OnDestroy() override { Note("OnDestroy"); }

    // Optional; runs after "Update" is noted, so entries it causes follow that one.
    std::function<void()> onUpdate;

private:
    void Note(const char* hook) { _journal->push_back(_label + "." + hook); }
    Journal* _journal;
    std::string _label;
};

// Counts exact matches of the whole entry, label included.
inline int CountOf(const Journal& j, const std::string& entry) {
    int n = 0;
    for (auto& e : j) n += e == entry;
    return n;
}

}  // namespace enginetest
