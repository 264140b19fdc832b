#pragma once
// The per-frame pass over one canvas's tree: computes the rectangles and screen matrices of what
// changed since the last pass (changed fields, a moved Transform, a changed parent), and lists
// the enabled graphics in draw order (depth first, later siblings on top) with the clip
// rectangle, combined group alpha and raycast blocking that apply to each.
#include <cstdint>
#include <optional>
#include <vector>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Rect.h"

namespace Engine {

class Graphic;
class RectTransform;

struct CanvasElement {
    Graphic* graphic = nullptr;
    std::optional<Rect> clip;
    float alpha = 1.0f;
    bool blocksRaycasts = true;
    bool visible = true;  // false for a mask's hidden graphic, which still takes pointers
};

class CanvasLayout {
public:
    // root is the canvas's own RectTransform.
    static void Run(RectTransform& root, std::vector<CanvasElement>& elements);

private:
    // The parent's rectangle and matrix are its laid-out ones, pointed at rather than copied for
    // every node of every pass.
    struct Context {
        const Rect* parentRect = nullptr;
        const Matrix4x4* parentWorld = nullptr;
        uint64_t parentSerial = 0;
        std::optional<Rect> clip;
        float alpha = 1.0f;
        bool blocksRaycasts = true;
    };
    static void Visit(RectTransform& node, const Context& context, std::vector<CanvasElement>& elements);
};

}  // namespace Engine
