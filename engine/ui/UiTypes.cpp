/*
 * Tells the engine's registry which UI components, structs and enums content can name, and ties
 * each field's text name to the C++ member behind it. One entry point runs four steps: enums,
 * layout components, graphics, then widgets. The base classes Graphic, Selectable and
 * TrackSelectable are not registered on their own here; small templates append their fields to a
 * subclass's builder, which then goes on with its own. Content is written with the quoted names,
 * so renaming a member leaves content alone, while changing a string breaks the files that use it.
 */
#include "engine/ui/UiTypes.h"

#include "engine/assets/Registry.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/EventSystem.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/Mask.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/ToggleGroup.h"
#include "engine/ui/UiAnimation.h"

namespace Engine {
namespace {

// The numbers are written by hand instead of being taken from the enumerators, so a reordered or
// inserted enumerator must be matched here, or a name will select the wrong value. A name has
// meaning only within its enum: "Horizontal" is 0 for Image.FillMethod but 1 for
// RecyclingList.Direction.
void RegisterEnums() {
    Registry::Enum<CanvasScaler::ScaleMode>("CanvasScaler.ScaleMode", {{"ConstantPixelSize", 0}, {"ScaleWithScreenSize", 1}});
    Registry::Enum<Image::Type>("Image.Type", {{"Simple", 0}, {"Sliced", 1}, {"Filled", 2}});
    Registry::Enum<Image::FillMethod>("Image.FillMethod", {{"Horizontal", 0}, {"Vertical", 1}, {"Radial360", 2}});
    // Bold is 1 and Italic is 2, so BoldAndItalic is their sum, 3.
    Registry::Enum<FontStyle>("FontStyle", {{"Normal", 0}, {"Bold", 1}, {"Italic", 2}, {"BoldAndItalic", 3}});
    // Counts along a row, then down to the next: row * 3 + column, with Upper as row 0 and Left as
    // column 0. MiddleRight is 1 * 3 + 2 = 5.
    Registry::Enum<TextAnchor>("TextAnchor", {{"UpperLeft", 0}, {"UpperCenter", 1}, {"UpperRight", 2}, {"MiddleLeft", 3},
                                              {"MiddleCenter", 4}, {"MiddleRight", 5}, {"LowerLeft", 6}, {"LowerCenter", 7},
                                              {"LowerRight", 8}});
    Registry::Enum<HorizontalWrapMode>("HorizontalWrapMode", {{"Wrap", 0}, {"Overflow", 1}});
    Registry::Enum<VerticalWrapMode>("VerticalWrapMode", {{"Truncate", 0}, {"Overflow", 1}});
    Registry::Enum<Selectable::Transition>("Selectable.Transition", {{"None", 0}, {"ColorTint", 1}, {"SpriteSwap", 2}});
    Registry::Enum<TrackDirection>("TrackDirection",
                                   {{"LeftToRight", 0}, {"RightToLeft", 1}, {"BottomToTop", 2}, {"TopToBottom", 3}});
    Registry::Enum<InputField::ContentType>("InputField.ContentType", {{"Standard", 0}, {"IntegerNumber", 1}, {"Name", 2}});
    Registry::Enum<ScrollRect::MovementType>("ScrollRect.MovementType", {{"Unrestricted", 0}, {"Elastic", 1}, {"Clamped", 2}});
    Registry::Enum<RecyclingList::Direction>("RecyclingList.Direction", {{"Vertical", 0}, {"Horizontal", 1}});
}

// The fields of a base class, added to each registered subclass.
template <class T>
TypeBuilder<T> GraphicFields(TypeBuilder<T> builder) {
    // The builder is taken by value and handed back still typed for T, so the caller can chain the
    // subclass's own fields after these. T has to derive from Graphic for these member pointers to
    // apply to it.
    return builder.Field("color", &Graphic::color).Field("raycastTarget", &Graphic::raycastTarget);
}

// Button, Toggle, Dropdown and InputField call this directly, Slider and Scrollbar through
// TrackFields, so a field added or renamed here changes all six in content. T has to derive from
// Selectable.
template <class T>
TypeBuilder<T> SelectableFields(TypeBuilder<T> builder) {
    return builder.Field("interactable", &Selectable::interactable)
        .Field("transition", &Selectable::transition)
        .Field("colors", &Selectable::colors)
        .Field("targetGraphic", &Selectable::targetGraphic);
}

// Stacks on SelectableFields, as TrackSelectable's fields come on top of the selectable ones. A
// Slider ends up with ten fields: four from there, two from here and four of its own.
template <class T>
TypeBuilder<T> TrackFields(TypeBuilder<T> builder) {
    return SelectableFields(builder)
        .Field("handleRect", &TrackSelectable::handleRect)
        .Field("direction", &TrackSelectable::direction);
}

// None of these components goes through a base-class helper, so the fields listed are all that
// each one gets here.
void RegisterLayout() {
    Registry::Component<RectTransform>("RectTransform")
        .Field("anchorMin", &RectTransform::anchorMin)
        .Field("anchorMax", &RectTransform::anchorMax)
        .Field("pivot", &RectTransform::pivot)
        .Field("anchoredPosition", &RectTransform::anchoredPosition)
        .Field("sizeDelta", &RectTransform::sizeDelta);
    Registry::Component<Canvas>("Canvas").Field("sortingOrder", &Canvas::sortingOrder);
    Registry::Component<CanvasScaler>("CanvasScaler")
        .Field("uiScaleMode", &CanvasScaler::uiScaleMode)
        .Field("scaleFactor", &CanvasScaler::scaleFactor)
        .Field("referenceResolution", &CanvasScaler::referenceResolution)
        .Field("matchWidthOrHeight", &CanvasScaler::matchWidthOrHeight);
    // This "interactable" is CanvasGroup's own member, separate from the one SelectableFields
    // registers; content sets each on its own component.
    Registry::Component<CanvasGroup>("CanvasGroup")
        .Field("alpha", &CanvasGroup::alpha)
        .Field("interactable", &CanvasGroup::interactable)
        .Field("blocksRaycasts", &CanvasGroup::blocksRaycasts)
        .Field("ignoreParentGroups", &CanvasGroup::ignoreParentGroups);
    // There are no fields to set, but the registration is still needed for content to add the
    // component by its type name.
    Registry::Component<RectMask2D>("RectMask2D");
    Registry::Component<Mask>("Mask").Field("showMaskGraphic", &Mask::showMaskGraphic);
    Registry::Component<EventSystem>("EventSystem").Field("pixelDragThreshold", &EventSystem::pixelDragThreshold);
}

// Image and Text start from the Graphic fields, so both also take "color" and "raycastTarget".
// UiAnimation bypasses that helper and gets neither.
void RegisterGraphics() {
    GraphicFields(Registry::Component<Image>("Image"))
        .Field("type", &Image::type)
        .Field("fillMethod", &Image::fillMethod)
        .Field("fillAmount", &Image::fillAmount)
        .Field("fillOrigin", &Image::fillOrigin)
        .Field("fillClockwise", &Image::fillClockwise)
        .Field("fillCenter", &Image::fillCenter)
        .Field("preserveAspect", &Image::preserveAspect)
        .Field("pixelsPerUnitMultiplier", &Image::pixelsPerUnitMultiplier);
    GraphicFields(Registry::Component<Text>("Text"))
        .Field("text", &Text::text)
        .Field("fontSize", &Text::fontSize)
        .Field("fontStyle", &Text::fontStyle)
        .Field("alignment", &Text::alignment)
        .Field("horizontalOverflow", &Text::horizontalOverflow)
        .Field("verticalOverflow", &Text::verticalOverflow)
        .Field("lineSpacing", &Text::lineSpacing)
        .Field("supportRichText", &Text::supportRichText)
        .Field("resizeTextForBestFit", &Text::resizeTextForBestFit)
        .Field("resizeTextMinSize", &Text::resizeTextMinSize)
        .Field("resizeTextMaxSize", &Text::resizeTextMaxSize);
    Registry::Component<UiAnimation>("UiAnimation")
        .Field("pulseScale", &UiAnimation::pulseScale)
        .Field("pulseFrequency", &UiAnimation::pulseFrequency)
        .Field("idleAmplitude", &UiAnimation::idleAmplitude)
        .Field("idleFrequency", &UiAnimation::idleFrequency)
        .Field("rotateSpeed", &UiAnimation::rotateSpeed)
        .Field("shakeAmplitude", &UiAnimation::shakeAmplitude)
        .Field("shakeDuration", &UiAnimation::shakeDuration)
        .Field("shakeFrequency", &UiAnimation::shakeFrequency);
}

// ColorBlock and Dropdown::OptionData are values held inside fields, not components, so they are
// registered as structs and have no component entry of their own.
void RegisterWidgets() {
    Registry::Struct<ColorBlock>("ColorBlock")
        .Field("normalColor", &ColorBlock::normalColor)
        .Field("highlightedColor", &ColorBlock::highlightedColor)
        .Field("pressedColor", &ColorBlock::pressedColor)
        .Field("selectedColor", &ColorBlock::selectedColor)
        .Field("disabledColor", &ColorBlock::disabledColor)
        .Field("colorMultiplier", &ColorBlock::colorMultiplier);
    Registry::Struct<Dropdown::OptionData>("Dropdown.OptionData").Field("text", &Dropdown::OptionData::text);

    SelectableFields(Registry::Component<Button>("Button"));
    // "graphic" is Toggle's own member, distinct from the "targetGraphic" it gets from
    // SelectableFields. Content that mixes them up still names a valid field, but the wrong one.
    SelectableFields(Registry::Component<Toggle>("Toggle")).Field("graphic", &Toggle::graphic);
    // Registered without SelectableFields, so "interactable" and the other selectable fields are
    // not available on a group, only on its toggles.
    Registry::Component<ToggleGroup>("ToggleGroup").Field("allowSwitchOff", &ToggleGroup::allowSwitchOff);
    TrackFields(Registry::Component<Slider>("Slider"))
        .Field("fillRect", &Slider::fillRect)
        .Field("minValue", &Slider::minValue)
        .Field("maxValue", &Slider::maxValue)
        .Field("wholeNumbers", &Slider::wholeNumbers);
    TrackFields(Registry::Component<Scrollbar>("Scrollbar")).Field("numberOfSteps", &Scrollbar::numberOfSteps);
    SelectableFields(Registry::Component<Dropdown>("Dropdown"))
        .Field("captionText", &Dropdown::captionText)
        .Field("captionImage", &Dropdown::captionImage)
        .Field("options", &Dropdown::options)
        .Field("itemHeight", &Dropdown::itemHeight)
        .Field("maxVisibleItems", &Dropdown::maxVisibleItems)
        .Field("itemFontSize", &Dropdown::itemFontSize)
        .Field("listColor", &Dropdown::listColor)
        .Field("itemColor", &Dropdown::itemColor)
        .Field("chosenItemColor", &Dropdown::chosenItemColor);
    SelectableFields(Registry::Component<InputField>("InputField"))
        .Field("textComponent", &InputField::textComponent)
        .Field("placeholder", &InputField::placeholder)
        .Field("characterLimit", &InputField::characterLimit)
        .Field("contentType", &InputField::contentType)
        .Field("caretBlinkRate", &InputField::caretBlinkRate)
        .Field("caretWidth", &InputField::caretWidth)
        .Field("caretColor", &InputField::caretColor)
        .Field("selectionColor", &InputField::selectionColor);
    // Near-identical names are different members here: "horizontal" and "vertical" sit beside
    // "horizontalScrollbar" and "verticalScrollbar". "movementType" takes the names given for
    // ScrollRect.MovementType in RegisterEnums.
    Registry::Component<ScrollRect>("ScrollRect")
        .Field("content", &ScrollRect::content)
        .Field("viewport", &ScrollRect::viewport)
        .Field("horizontal", &ScrollRect::horizontal)
        .Field("vertical", &ScrollRect::vertical)
        .Field("movementType", &ScrollRect::movementType)
        .Field("elasticity", &ScrollRect::elasticity)
        .Field("inertia", &ScrollRect::inertia)
        .Field("decelerationRate", &ScrollRect::decelerationRate)
        .Field("scrollSensitivity", &ScrollRect::scrollSensitivity)
        .Field("horizontalScrollbar", &ScrollRect::horizontalScrollbar)
        .Field("verticalScrollbar", &ScrollRect::verticalScrollbar);
    // Gets just these two fields; none of ScrollRect's are added for it.
    Registry::Component<RecyclingList>("RecyclingList")
        .Field("scrollDirection", &RecyclingList::scrollDirection)
        .Field("spacing", &RecyclingList::spacing);
    Registry::Component<RecyclingCellView>("RecyclingCellView").Field("cellIdentifier", &RecyclingCellView::cellIdentifier);
}

}  // namespace

// Enums go in first, so the names for an enum field such as Image's "type" are registered before
// the component that has it. There is no once-only guard: a repeat call runs every registration
// again and relies on the registry to accept the same names twice.
void UiTypes::Register() {
    RegisterEnums();
    RegisterLayout();
    RegisterGraphics();
    RegisterWidgets();
}

}  // namespace Engine
