/*
 * Same shape as IEditorPanelGetter, but a separate type so a component can implement either alone.
 */
#pragma once

namespace ZorvStudio::ArcadeIdleSystem {

class IEditorPanel;

class IEditorPanelSetter {
public:
    virtual ~IEditorPanelSetter() = default;
    virtual void SetEditorPanelValues(IEditorPanel& panel) = 0;
};

}  // namespace ZorvStudio::ArcadeIdleSystem
