#pragma once
// The registry of open surfaces. Each registration raises an opened event, on which every other
// attached surface closes itself; a raise calls the handlers attached when it began, in attach
// order. A list may hold the same surface more than once.
#include <string_view>
#include <vector>

#include "engine/core/Event.h"
#include "engine/core/Ref.h"
#include "engine/core/Transform.h"
#include "framework/core/events/Singleton.h"

namespace ZorvStudio {

class Popup;
class PanelFader;

// Re-parented under `target` at start, keeping its world position.
struct TransformGroup {
    engine::Ref<engine::Transform> item;
    engine::Ref<engine::Transform> target;
};

class PopupManager : public Singleton<PopupManager> {
public:
    static constexpr std::string_view kObjectName = "PopupManager";

    std::vector<engine::Ref<Popup>> criticalPopups;
    std::vector<engine::Ref<Popup>> otherPopups;
    std::vector<engine::Ref<PanelFader>> criticalPanelFaders;
    std::vector<engine::Ref<PanelFader>> otherPanelFaders;
    std::vector<TransformGroup> transformGroups;

    engine::Event<> onCriticalPanelOpened;
    engine::Event<> onOtherPanelOpened;
    engine::Event<> onPopupActivityChanged;

    // The registered manager, without finding or creating one.
    static PopupManager* Existing();

    void AddPopup(Popup* popup, bool isCritical);
    void RemovePopup(Popup* popup, bool isCritical);
    void AddPanelFader(PanelFader* panelFader, bool isCritical);
    void RemovePanelFader(PanelFader* panelFader, bool isCritical);
    bool IsAnyPanelOpen() const;
    bool IsAnyPanelFaderOpen() const { return !criticalPanelFaders.empty() || !otherPanelFaders.empty(); }

    // Developer action: after 3 s, one log line per listed surface.
    void DebugOpenPanels();
    engine::Routine LogPanelWithDelay();

    void Start() override;

private:
    void RaiseOpened(bool isCritical);
};

}  // namespace ZorvStudio
