#pragma once
// What one canvas (or the immediate GUI pass) draws in a frame: screen-space quads in draw order,
// batched into commands of consecutive quads that share a texture and a clip rectangle, so the
// backend issues one draw call per command. Untextured meshes draw from the glyph atlas's white
// block, so panels and text share batches.
#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

#include "engine/core/Matrix4x4.h"
#include "engine/core/Rect.h"
#include "engine/ui/UiMesh.h"

namespace Engine {

struct UiDrawCommand {
    std::shared_ptr<Texture2D> texture;
    std::optional<Rect> clip;            // screen pixels, origin lower left
    uint32_t firstQuad = 0;
    uint32_t quadCount = 0;
};

class UiDrawList {
public:
    void Clear();
    // Places a graphic's mesh on the screen: positions through localToScreen, colours times tint,
    // skipping quads entirely outside the clip rectangle.
    void AddMesh(const UiMesh& mesh, const Matrix4x4& localToScreen, const Color& tint, const std::optional<Rect>& clip);
    // Quads already in screen pixels (the immediate GUI pass).
    void AddScreenMesh(const UiMesh& mesh, const std::optional<Rect>& clip);

    const std::vector<UiVertex>& vertices() const { return vertices_; }
    const std::vector<UiDrawCommand>& commands() const { return commands_; }
    size_t quadCount() const { return vertices_.size() / 4; }
    bool empty() const { return vertices_.empty(); }

private:
    UiDrawCommand& CommandFor(const std::shared_ptr<Texture2D>& texture, const std::optional<Rect>& clip);
    std::vector<UiVertex> vertices_;
    std::vector<UiDrawCommand> commands_;
};

}  // namespace Engine
