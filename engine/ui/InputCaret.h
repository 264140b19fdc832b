#pragma once
// Draws an input field's caret and selection over its text, from the text's last layout.
// Created by the field as a child of its text component.
#include "engine/runtime/Object.h"
#include "engine/ui/Graphic.h"

namespace Engine {

class InputField;

class InputCaret : public Graphic {
public:
    const char* TypeName() const override { return "InputCaret"; }
    void SetField(InputField* field) { field_.Reset(field); }

protected:
    void Awake() override;
    void OnPopulateMesh(UiMesh& mesh, const Rect& rect, float pixelScale) override;
    bool ContentChanged() override;

private:
    struct Inputs {
        int cursor = -1, selectionStart = -1, selectionEnd = -1;
        bool visible = false;
        uint64_t textMesh = 0;
        bool operator==(const Inputs&) const = default;
    };
    Inputs inputs() const;
    Ref<InputField> field_;
    Inputs built_;
};

}  // namespace Engine
