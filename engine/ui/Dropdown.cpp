/*
 * Keeps the chosen index, mirrors it in the caption and builds the popup on demand. Show puts a
 * blocker and then the list under the root canvas, and a click on an item goes through SetValue
 * and then Hide. The popup is built afresh at each opening, so changes to options or colours
 * appear only in the next one.
 */
#include "engine/ui/Dropdown.h"

#include <algorithm>

#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace Engine {

void Dropdown::AddOptions(const std::vector<std::string>& texts) {
    for (const std::string& t : texts) options.push_back({t, nullptr});
    RefreshShownValue();
}

// Resets the value to 0 without invoking onValueChanged.
void Dropdown::ClearOptions() {
    options.clear();
    value_ = 0;
    RefreshShownValue();
}

void Dropdown::RefreshShownValue() {
    // options is public and may have shrunk below value_; the caption is then blank and the
    // picture disabled.
    const OptionData* chosen = value_ >= 0 && value_ < static_cast<int>(options.size()) ? &options[static_cast<size_t>(value_)] : nullptr;
    if (Text* t = captionText.Get()) t->text = chosen ? chosen->text : "";
    if (Image* i = captionImage.Get()) {
        i->sprite = chosen ? chosen->image : nullptr;
        i->SetEnabled(i->sprite != nullptr);
    }
}

void Dropdown::Set(int value, bool notify) {
    // With four options, 9 becomes 3. The caption is refreshed even for an unchanged value, as the
    // option's text may differ, and listeners run last, when the new value is already in place.
    value = options.empty() ? 0 : std::clamp(value, 0, static_cast<int>(options.size()) - 1);
    const bool changed = value != value_;
    value_ = value;
    RefreshShownValue();
    if (changed && notify) onValueChanged.Invoke(value_);
}

void Dropdown::OnPointerClick(PointerEventData&) {
    if (!isActiveAndEnabled() || !IsInteractable()) return;
    if (isExpanded()) Hide();
    else Show();
}

void Dropdown::OnDisable() {
    Selectable::OnDisable();
    // The popup hangs under the root canvas rather than under this object, so it has to be removed
    // explicitly.
    Hide();
}

void Dropdown::Show() {
    Canvas* canvas = Canvas::RootOf(*gameObject());
    if (!canvas || isExpanded() || options.empty()) return;
    GameObject* root = canvas->gameObject();
    // The blocker covers the whole canvas under the list, so a click anywhere else only closes it.
    Image* blocker = DefaultControls::CreateImage(root, "Blocker", Color::clear);
    blocker->rectTransform()->Stretch();
    blocker->gameObject()->AddComponent<Button>()->onClick.AddListener([this] { Hide(); });
    blocker_.Reset(blocker->gameObject());
    // Created after the blocker, the list is the later sibling and so lies on top and gets its
    // clicks first.
    list_.Reset(BuildList(root));
}

GameObject* Dropdown::BuildList(GameObject* root) {
    const int count = static_cast<int>(options.size());
    // Ten options at 64 units with six visible give 384. The inner max keeps one row when
    // maxVisibleItems is zero or negative.
    const float height = itemHeight * static_cast<float>(std::min(count, std::max(1, maxVisibleItems)));
    ScrollRect* scroll = DefaultControls::CreateScrollView(root, "Dropdown List", {rectTransform()->rect().width, height});
    scroll->horizontal = false;
    scroll->movementType = ScrollRect::MovementType::Clamped;
    Image* background = scroll->gameObject()->GetComponent<Image>();
    background->color = listColor;

    // Below the dropdown, or above it when there is no room below.
    RectTransform* listRt = scroll->rectTransform();
    const Matrix4x4 toRoot = root->GetComponent<RectTransform>()->localToWorldMatrix().inverse();
    const auto corners = rectTransform()->GetWorldCorners();
    const Vector2 lowerLeft = toRoot.MultiplyPoint3x4(corners[0]).xy(), upperLeft = toRoot.MultiplyPoint3x4(corners[1]).xy();
    const float rootBottom = root->GetComponent<RectTransform>()->rect().yMin();
    // With the root's bottom at -540 and the dropdown's at -300, a 384 high list would reach -684,
    // so it opens upwards. The pivot then moves to the list's lower edge, making it grow away from
    // the dropdown.
    const bool below = lowerLeft.y - height >= rootBottom;
    listRt->anchorMin = listRt->anchorMax = {0.5f, 0.5f};
    listRt->pivot = {0.0f, below ? 1.0f : 0.0f};
    listRt->anchoredPosition = below ? lowerLeft : upperLeft;

    RectTransform* content = scroll->content.Get();
    // anchorMax stays at the upper right from the stretching, so the content becomes a full-width
    // strip hanging from the viewport's top, with sizeDelta.y as its whole height.
    content->anchorMin = {0.0f, 1.0f};
    content->pivot = {0.5f, 1.0f};
    content->sizeDelta = {0.0f, itemHeight * static_cast<float>(count)};
    for (int i = 0; i < count; ++i) {
        const std::string name = "Item " + std::to_string(i) + ": " + options[static_cast<size_t>(i)].text;
        Button* item = DefaultControls::CreateButton(content->gameObject(), name, options[static_cast<size_t>(i)].text);
        item->image()->color = i == value_ ? chosenItemColor : itemColor;
        RectTransform* rt = item->rectTransform();
        rt->anchorMin = {0.0f, 1.0f}, rt->anchorMax = {1.0f, 1.0f}, rt->pivot = {0.5f, 1.0f};
        rt->anchoredPosition = {0.0f, -itemHeight * static_cast<float>(i)};
        // Two units less than the row pitch leaves a thin gap between items.
        rt->sizeDelta = {0.0f, itemHeight - 2.0f};
        if (Text* label = item->gameObject()->GetComponentInChildren<Text>()) {
            label->fontSize = itemFontSize;
            label->alignment = TextAnchor::MiddleLeft;
            label->rectTransform()->SetOffsetMin({20.0f, 0.0f});
        }
        // i is captured by value, so each item keeps its own index. Picking the current option
        // again only closes the list.
        item->onClick.AddListener([this, i] {
            SetValue(i);
            Hide();
        });
    }
    scroll->SetVerticalNormalizedPosition(1.0f);
    return scroll->gameObject();
}

// Does nothing when no popup is open, which OnDisable relies on. Clearing the references makes
// isExpanded false at once.
void Dropdown::Hide() {
    if (GameObject* list = list_.Get()) Object::Destroy(list);
    if (GameObject* blocker = blocker_.Get()) Object::Destroy(blocker);
    list_.Reset();
    blocker_.Reset();
}

}  // namespace Engine
