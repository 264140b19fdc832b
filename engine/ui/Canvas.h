#pragma once
// A screen-space overlay canvas: the root of a UI tree, covering the screen (UiScreen) in layout
// units of its CanvasScaler. Canvases draw over the 3D scene in sortingOrder (then in the order
// they were enabled); within one, later siblings draw on top. A canvas below another canvas
// lays out and draws as part of the outer one.
#include <vector>

#include "engine/ui/CanvasLayout.h"
#include "engine/ui/DrawList.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine {

class Canvas final : public UiBehaviour {
public:
    const char* TypeName() const override { return "Canvas"; }

    int sortingOrder = 0;

    // Screen pixels per layout unit, as of the last layout.
    float scaleFactor() const { return scaleFactor_; }
    bool isRootCanvas() const;

    // The outermost canvas above (or on) an object; nullptr when it is on none.
    static Canvas* RootOf(const GameObject& object);
    // Enabled root canvases in draw order (bottom first).
    static std::vector<Canvas*> ActiveCanvases();
    // Whether ActiveCanvases() has any, without listing them.
    static bool AnyActive();
    // Lays out every active canvas now (only what changed is recomputed); returns them in draw order.
    static std::vector<Canvas*> ForceUpdateCanvases();
    // Lays out, then rebuilds every active canvas's draw list.
    static void BuildDrawLists();

    void UpdateLayout();
    // Sizes and places the canvas's own rectangle over the screen (the layout does it first).
    void FitToScreen();
    // The graphics of the last layout in draw order.
    const std::vector<CanvasElement>& elements() const { return elements_; }
    const UiDrawList& drawList() const { return drawList_; }

protected:
    void Awake() override;
    void OnDestroy() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    void PrepareMeshes();
    void BuildDrawList();

    std::vector<CanvasElement> elements_;
    UiDrawList drawList_;
    float scaleFactor_ = 1.0f;
    uint64_t enableSerial_ = 0;
};

}  // namespace Engine
