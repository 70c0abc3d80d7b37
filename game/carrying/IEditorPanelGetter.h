/*
 * Interface that passes its implementer the developer panel by reference, leaving no null case.
 */
#pragma once

namespace ZorvStudio::ArcadeIdleSystem {

class IEditorPanel;

class IEditorPanelGetter {
public:
    virtual ~IEditorPanelGetter() = default;
    virtual void GetEditorPanelValues(IEditorPanel& panel) = 0;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
