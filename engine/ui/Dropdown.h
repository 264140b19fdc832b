#pragma once
// A choice among options: shows the chosen option's text (and picture) and, when clicked, opens
// a list of the options over everything else on its canvas, with a transparent blocker behind
// it that closes the list when anything outside it is clicked. Choosing an item sets value and
// invokes onValueChanged.
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Color.h"
#include "engine/runtime/Object.h"
#include "engine/ui/Selectable.h"
#include "engine/ui/UiEvent.h"

namespace Engine {

class Image;
class Sprite;
class Text;

class Dropdown : public Selectable, public IPointerClickHandler {
public:
    struct OptionData {
        std::string text;
        std::shared_ptr<Sprite> image;
    };

    const char* TypeName() const override { return "Dropdown"; }

    Ref<Text> captionText;
    Ref<Image> captionImage;
    std::vector<OptionData> options;
    float itemHeight = 64.0f;  // layout units
    int maxVisibleItems = 6;   // more scroll
    int itemFontSize = 30;
    Color listColor{0.16f, 0.17f, 0.21f, 0.98f};
    Color itemColor{0.22f, 0.23f, 0.28f, 1.0f};
    Color chosenItemColor{0.85f, 0.42f, 0.12f, 1.0f};
    UiEvent<int> onValueChanged;

    int value() const { return value_; }
    void SetValue(int value) { Set(value, true); }
    void SetValueWithoutNotify(int value) { Set(value, false); }
    void AddOptions(const std::vector<std::string>& texts);
    void ClearOptions();
    // Shows the chosen option in the caption.
    void RefreshShownValue();

    void Show();
    void Hide();
    bool isExpanded() const { return static_cast<bool>(list_); }
    // The open list (its items are "Item <index>: <text>" under "Viewport/Content").
    GameObject* listObject() const { return list_.Get(); }

    void OnPointerClick(PointerEventData& e) override;

protected:
    void Start() override { RefreshShownValue(); }
    void OnDisable() override;

private:
    void Set(int value, bool notify);
    GameObject* BuildList(GameObject* root);
    Ref<GameObject> list_;
    Ref<GameObject> blocker_;
    int value_ = 0;
};

}  // namespace Engine
