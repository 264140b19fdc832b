#pragma once
// A text widget: a string drawn in its rectangle with a font, size and style, nine-way
// alignment, wrapping or overflow, line spacing, colour tags, and optionally the largest size
// between resizeTextMinSize and resizeTextMaxSize that fits (best fit).
#include <memory>
#include <string>

#include "engine/ui/Graphic.h"
#include "engine/ui/TextMesh.h"

namespace Engine {

class Text : public Graphic {
public:
    const char* TypeName() const override { return "Text"; }

    std::string text;
    std::shared_ptr<Font> font;  // null: Font::Default()
    int fontSize = 14;
    FontStyle fontStyle = FontStyle::Normal;
    TextAnchor alignment = TextAnchor::UpperLeft;
    HorizontalWrapMode horizontalOverflow = HorizontalWrapMode::Wrap;
    VerticalWrapMode verticalOverflow = VerticalWrapMode::Truncate;
    float lineSpacing = 1.0f;
    bool supportRichText = true;
    bool resizeTextForBestFit = false;
    int resizeTextMinSize = 10;
    int resizeTextMaxSize = 40;

    // The layout (positions in pixels of the canvas scale) and the size used, brought up to date
    // first: where nothing draws the canvas, this is what builds the text.
    const TextGeometry& geometry();
    int fontSizeUsed() { return geometry().fontSize; }

protected:
    void OnPopulateMesh(UiMesh& mesh, const Rect& rect, float pixelScale) override;
    bool ContentChanged() override;
    bool DependsOnPixelScale() const override { return true; }

private:
    TextStyle style() const;
    struct Inputs {
        std::string text;
        const Font* font = nullptr;
        int fontSize = 0;
        FontStyle fontStyle{};
        TextAnchor alignment{};
        HorizontalWrapMode horizontalOverflow{};
        VerticalWrapMode verticalOverflow{};
        float lineSpacing = 0.0f;
        bool supportRichText = false, resizeTextForBestFit = false;
        int resizeTextMinSize = 0, resizeTextMaxSize = 0;
        uint64_t atlasChanges = 0;
    };
    Inputs built_;
    TextGeometry geometry_;
};

}  // namespace Engine
