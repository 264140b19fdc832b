/*
 * Assembles widgets as small object trees. CreateObject makes a sized object, Filling stretches
 * one over its parent, and Label puts text on such a child; the public functions combine these,
 * then store the children in the main component's references. Sizes are in layout units, and many
 * insets derive from the requested size, so a widget made at another size keeps its proportions.
 * Colours come from the shared palette at creation, and callers may change the returned component
 * afterwards.
 */
#include "engine/ui/DefaultControls.h"

#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"

namespace Engine::DefaultControls {
namespace {

RectTransform* Rt(GameObject* go) { return go->GetComponent<RectTransform>(); }

// A child that fills its parent, inset by the given margins (left, bottom, right, top).
GameObject* Filling(GameObject* parent, const std::string& name, float left = 0, float bottom = 0, float right = 0,
                    float top = 0) {
    GameObject* go = CreateObject(parent, name);
    RectTransform* rt = Rt(go);
    rt->Stretch();
    // The offsets run from the parent's lower left and upper right corners, so the right and top
    // margins are negated to point inwards. Margins of 12 on every side of a 64×64 parent leave
    // 40×40.
    rt->SetOffsetMin({left, bottom});
    rt->SetOffsetMax({-right, -top});
    return go;
}

Text* Label(GameObject* parent, const std::string& name, const std::string& text, int fontSize, TextAnchor alignment,
            float left = 0, float right = 0) {
    Text* t = Filling(parent, name, left, 0, right, 0)->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->alignment = alignment;
    t->color = palette().text;
    t->horizontalOverflow = HorizontalWrapMode::Overflow;
    // The text is not hit itself, so a press on it lands on the graphic behind. CreateToggle turns
    // this back on for its own label.
    t->raycastTarget = false;
    return t;
}

}  // namespace

// Built on the first call and shared read-only from then on.
const Palette& palette() {
    static const Palette p;
    return p;
}

GameObject* CreateCanvas(const std::string& name, int sortingOrder) {
    GameObject* go = GameObject::Create(name);
    go->AddComponent<Canvas>()->sortingOrder = sortingOrder;
    go->AddComponent<CanvasScaler>()->matchWidthOrHeight = 0.5f;
    return go;
}

GameObject* CreateObject(GameObject* parent, const std::string& name, Vector2 size) {
    GameObject* go = GameObject::Create(name);
    if (parent) go->transform()->SetParent(parent->transform(), false);
    // The size is the object's real size only while its anchors coincide. Code that later spreads
    // the anchors must set sizeDelta again, since it then adds to the anchored span.
    go->AddComponent<RectTransform>()->sizeDelta = size;
    return go;
}

Image* CreateImage(GameObject* parent, const std::string& name, const Color& color, Vector2 size) {
    Image* image = CreateObject(parent, name, size)->AddComponent<Image>();
    image->color = color;
    return image;
}

Image* CreatePanel(GameObject* parent, const std::string& name) {
    Image* image = Filling(parent, name)->AddComponent<Image>();
    image->color = palette().panel;
    return image;
}

Text* CreateText(GameObject* parent, const std::string& name, const std::string& text, int fontSize, Vector2 size) {
    Text* t = CreateObject(parent, name, size)->AddComponent<Text>();
    t->text = text;
    t->fontSize = fontSize;
    t->color = palette().text;
    return t;
}

// The Button sits on the same object as its background image, which is what the pointer hits; the
// label is a child that lets presses through.
Button* CreateButton(GameObject* parent, const std::string& name, const std::string& label, Vector2 size) {
    Image* background = CreateImage(parent, name, palette().accent, size);
    Button* button = background->gameObject()->AddComponent<Button>();
    Label(background->gameObject(), "Text", label, 36, TextAnchor::MiddleCenter);
    return button;
}

// The root has no graphic of its own. Presses hit the box or the label and reach the Toggle
// through the event system's walk up the parents.
Toggle* CreateToggle(GameObject* parent, const std::string& name, const std::string& label, Vector2 size) {
    GameObject* root = CreateObject(parent, name, size);
    Toggle* toggle = root->AddComponent<Toggle>();
    // A square as tall as the row, pinned to the middle of the left edge. In a 64 high row it is
    // 64 wide, and the label starts at 80, leaving a gap of 16.
    Image* box = CreateImage(root, "Background", palette().field, {size.y, size.y});
    RectTransform* boxRt = box->rectTransform();
    boxRt->anchorMin = boxRt->anchorMax = {0.0f, 0.5f};
    boxRt->pivot = {0.0f, 0.5f};
    Image* check = Filling(box->gameObject(), "Checkmark", 12, 12, 12, 12)->AddComponent<Image>();
    check->color = palette().accent;
    check->raycastTarget = false;
    // The label takes presses too: the whole row is the touch target.
    Label(root, "Label", label, 30, TextAnchor::MiddleLeft, size.y + 16.0f)->raycastTarget = true;
    toggle->targetGraphic.Reset(box);
    toggle->graphic.Reset(check);
    return toggle;
}

Slider* CreateSlider(GameObject* parent, const std::string& name, Vector2 size) {
    GameObject* root = CreateObject(parent, name, size);
    Slider* slider = root->AddComponent<Slider>();
    // Insets of 30% above and below leave a bar 40% of the height: 16 units, from 12 to 28, in a
    // 40 high slider. The fill area repeats them so that the fill lies exactly over the bar.
    Image* background = Filling(root, "Background", 0, size.y * 0.3f, 0, size.y * 0.3f)->AddComponent<Image>();
    background->color = palette().field;
    GameObject* fillArea = Filling(root, "Fill Area", 0, size.y * 0.3f, 0, size.y * 0.3f);
    Image* fill = Filling(fillArea, "Fill")->AddComponent<Image>();
    fill->color = palette().accent;
    // Presses on the filled part fall through to the background, which also lies under the
    // slider's root.
    fill->raycastTarget = false;
    // Half a handle is kept free at both ends. At 420×40 the area spans 20 to 400, so a 40 wide
    // handle centred on either end still stays inside the slider.
    GameObject* handleArea = Filling(root, "Handle Slide Area", size.y * 0.5f, 0, size.y * 0.5f, 0);
    // The zero height adds nothing to the span between the anchors set below, so the handle is as
    // tall as its area, while its width is the slider's height.
    Image* handle = CreateImage(handleArea, "Handle", palette().text, {size.y, 0.0f});
    handle->rectTransform()->anchorMin = {0.0f, 0.0f};
    handle->rectTransform()->anchorMax = {0.0f, 1.0f};
    slider->fillRect.Reset(fill->rectTransform());
    slider->handleRect.Reset(handle->rectTransform());
    slider->targetGraphic.Reset(handle);
    return slider;
}

Scrollbar* CreateScrollbar(GameObject* parent, const std::string& name, TrackDirection direction, Vector2 size) {
    Image* background = CreateImage(parent, name, palette().field, size);
    Scrollbar* bar = background->gameObject()->AddComponent<Scrollbar>();
    bar->direction = direction;
    // The margin of 4 keeps a rim of background around the handle: 28×300 leaves an area of
    // 20×292.
    GameObject* area = Filling(background->gameObject(), "Sliding Area", 4, 4, 4, 4);
    Image* handle = Filling(area, "Handle")->AddComponent<Image>();
    handle->color = palette().dimText;
    bar->handleRect.Reset(handle->rectTransform());
    bar->targetGraphic.Reset(handle);
    return bar;
}

Dropdown* CreateDropdown(GameObject* parent, const std::string& name, const std::vector<std::string>& options,
                         Vector2 size) {
    Image* background = CreateImage(parent, name, palette().field, size);
    Dropdown* dropdown = background->gameObject()->AddComponent<Dropdown>();
    // The right margin of 60 keeps space for the arrow. At a width of 360 the caption gets 280
    // units, but its text overflows rather than wraps when longer.
    dropdown->captionText.Reset(Label(background->gameObject(), "Label", "", 32, TextAnchor::MiddleLeft, 20, 60));
    Text* arrow = Label(background->gameObject(), "Arrow", "\u25BC", 28, TextAnchor::MiddleRight, 0, 20);
    arrow->color = palette().accent;
    // Runs after captionText is set, because AddOptions refreshes the caption and so shows the
    // first option straight away.
    dropdown->AddOptions(options);
    return dropdown;
}

InputField* CreateInputField(GameObject* parent, const std::string& name, const std::string& placeholder, Vector2 size) {
    Image* background = CreateImage(parent, name, palette().field, size);
    InputField* field = background->gameObject()->AddComponent<InputField>();
    // The hint and the typed text use the same margins, size and alignment, so typing starts
    // exactly where the hint stood.
    Text* hint = Label(background->gameObject(), "Placeholder", placeholder, 30, TextAnchor::MiddleLeft, 20, 20);
    hint->color = palette().dimText;
    hint->fontStyle = FontStyle::Italic;
    field->placeholder.Reset(hint);
    field->textComponent.Reset(Label(background->gameObject(), "Text", "", 30, TextAnchor::MiddleLeft, 20, 20));
    field->caretColor = palette().text;
    return field;
}

ScrollRect* CreateScrollView(GameObject* parent, const std::string& name, Vector2 size) {
    Image* background = CreateImage(parent, name, palette().panel, size);
    ScrollRect* scroll = background->gameObject()->AddComponent<ScrollRect>();
    GameObject* viewport = Filling(background->gameObject(), "Viewport");
    viewport->AddComponent<RectMask2D>();
    // The content starts as large as the viewport, so there is nothing to scroll until the caller
    // enlarges it, as Dropdown::BuildList does through its anchors and sizeDelta.
    GameObject* content = Filling(viewport, "Content");
    scroll->viewport.Reset(Rt(viewport));
    scroll->content.Reset(Rt(content));
    return scroll;
}

}  // namespace Engine::DefaultControls
