/*
 * Lays out a fixed 1800 by 1040 panel, placing widgets by offsets from its top-left corner, and
 * returns a Showcase that points to the ones a caller may want to change. The widgets belong to
 * the canvas hierarchy; the Showcase owns just the row source that feeds the list. Its destructor
 * still calls the list, so a Showcase has to be destroyed while the runtime and its objects are
 * alive.
 */
#pragma once
// A panel with every widget kind, Latin and Cyrillic text and a recycling list: what the render
// check draws and the benchmark lays out.
#include <memory>
#include <string>

#include "engine/render/Texture2D.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/DefaultControls.h"
#include "engine/ui/Dropdown.h"
#include "engine/ui/Image.h"
#include "engine/ui/InputField.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Scrollbar.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/Toggle.h"
#include "engine/ui/UiAnimation.h"

namespace Engine::Testing {

// Rows of the car list, alternating Latin and Cyrillic labels.
class ShowcaseRows : public RecyclingListDelegate {
public:
    // All rows share one height, which also sets the label's font size.
    ShowcaseRows(int count, float height) : count_(count), height_(height) {}
    int GetNumberOfCells(RecyclingList&) override { return count_; }
    float GetCellViewSize(RecyclingList&, int) override { return height_; }
    RecyclingCellView* GetCellView(RecyclingList& list, int i) override {
        // The list is asked for a view of kind "row", and the lambda builds one from scratch when
        // needed: a background image with a stretched label, the background being the root that
        // carries the cell component.
        RecyclingCellView* view = list.GetCellView("row", [this] {
            Image* bg = DefaultControls::CreateImage(nullptr, "Row", DefaultControls::palette().field);
            // A row height of 70 gives 31.5, cut to a font size of 31.
            Text* label = DefaultControls::CreateText(bg->gameObject(), "Label", "", static_cast<int>(height_ * 0.45f));
            label->rectTransform()->Stretch();
            // Moves the stretched label's left edge in by 12, so the text doesn't touch the row's
            // border.
            label->rectTransform()->SetOffsetMin({12, 0});
            label->alignment = TextAnchor::MiddleLeft;
            return bg->gameObject()->AddComponent<RecyclingCellView>();
        });
        // Written on every request, because a recycled view still shows the label of its former
        // row. Row 1 reads "Машина 1", row 2 "Car 2".
        view->gameObject()->GetComponentInChildren<Text>()->text = (i % 2 ? "Машина " : "Car ") + std::to_string(i);
        return view;
    }

private:
    int count_;
    float height_;
};

// The plain pointers are borrowed from the hierarchy. The destructor and the unique_ptr member
// rule out copying and moving, so it is handed around by unique_ptr.
struct Showcase {
    GameObject* canvas = nullptr;
    Text* title = nullptr;
    Button* play = nullptr;
    Slider* music = nullptr;
    Image* health = nullptr;
    Image* timer = nullptr;
    InputField* nickname = nullptr;
    RecyclingList* list = nullptr;
    std::unique_ptr<ShowcaseRows> rows;
    ~Showcase() {
        // Members are destroyed after this body, so the list lets go of the delegate before rows
        // is freed.
        if (list) list->SetDelegate(nullptr);
    }
};

namespace showcase {

// Anchors and pivot all sit at the parent's top-left corner, (0, 1). Since y grows upwards, the
// downward offset is negated: {40, 30} becomes (40, -30). The object must already have a
// RectTransform.
inline RectTransform* PlaceFromTopLeft(Component* c, Vector2 offset) {
    RectTransform* rt = c->gameObject()->GetComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 1};
    rt->pivot = {0, 1};
    rt->anchoredPosition = {offset.x, -offset.y};
    return rt;
}

// A 9-slice frame: a light 8-pixel border around a darker centre.
inline std::shared_ptr<Sprite> FrameSprite() {
    auto texture = std::make_shared<Texture2D>(32, 32, "frame");
    for (int y = 0; y < 32; ++y)
        for (int x = 0; x < 32; ++x) {
            // The border takes pixels 0 to 7 and 24 to 31 on each axis, leaving a 16-pixel centre.
            const bool border = x < 8 || y < 8 || x >= 24 || y >= 24;
            texture->SetPixel(x, y, border ? Color(0.9f, 0.9f, 0.95f) : Color(0.25f, 0.3f, 0.4f));
        }
    texture->Apply();
    // The slice borders match the 8 pixels painted above, so the light edge keeps its width when
    // the sprite is stretched.
    return Sprite::Create(texture, Rect(0, 0, 32, 32), Vector4(8, 8, 8, 8));
}

}  // namespace showcase

// listRows rows of rowHeight in a listHeight-tall viewport on the panel's right.
inline std::unique_ptr<Showcase> BuildShowcase(int listRows = 50, float rowHeight = 70, float listHeight = 420) {
    using namespace DefaultControls;
    using showcase::PlaceFromTopLeft;
    auto s = std::make_unique<Showcase>();
    s->canvas = CreateCanvas("HUD");
    Image* panel = CreateImage(s->canvas, "Panel", palette().panel, {1800, 1040});
    Image* frame = CreateImage(panel->gameObject(), "Frame", Color::white);
    frame->sprite = showcase::FrameSprite();
    frame->type = Image::Type::Sliced;
    // Leaves the middle undrawn, so the panel's own colour shows inside the frame.
    frame->fillCenter = false;
    frame->rectTransform()->Stretch();

    s->title = CreateText(panel->gameObject(), "Title", "IRONHOWL — Гараж и арены", 56, {1100, 80});
    s->title->fontStyle = FontStyle::Bold;
    PlaceFromTopLeft(s->title, {40, 30});
    s->play = CreateButton(panel->gameObject(), "Play", "PLAY / ИГРАТЬ", {420, 100});
    PlaceFromTopLeft(s->play, {40, 140});
    s->play->gameObject()->AddComponent<UiAnimation>()->Play("idle");
    PlaceFromTopLeft(CreateToggle(panel->gameObject(), "SlowMotion", "Slow motion · Замедление", {520, 64}), {40, 270});
    s->music = CreateSlider(panel->gameObject(), "Music", {520, 44});
    PlaceFromTopLeft(s->music, {40, 370});
    s->music->SetValue(0.6f);
    PlaceFromTopLeft(CreateDropdown(panel->gameObject(), "Arena", {"Карьер", "Harbour"}, {520, 80}), {40, 450});
    s->nickname = CreateInputField(panel->gameObject(), "Nickname", "Ваше имя", {520, 80});
    PlaceFromTopLeft(s->nickname, {40, 560});
    // One field is filled and the next is left empty, which puts both typed text and a placeholder
    // on the panel.
    s->nickname->SetText("Водитель 7");
    PlaceFromTopLeft(CreateInputField(panel->gameObject(), "Code", "Promo code", {520, 80}), {40, 670});

    s->health = CreateImage(panel->gameObject(), "Health", Color(0.15f, 0.85f, 0.25f), {600, 40});
    PlaceFromTopLeft(s->health, {640, 150});
    // The health bar keeps the default fill method, while the timer below selects the radial one,
    // so two kinds of partial fill are covered.
    s->health->type = Image::Type::Filled;
    s->health->fillAmount = 0.7f;
    s->timer = CreateImage(panel->gameObject(), "Timer", Color(1.0f, 0.8f, 0.1f), {160, 160});
    PlaceFromTopLeft(s->timer, {640, 230});
    s->timer->type = Image::Type::Filled;
    s->timer->fillMethod = Image::FillMethod::Radial360;
    s->timer->fillAmount = 0.65f;
    Scrollbar* damage = CreateScrollbar(panel->gameObject(), "Damage", TrackDirection::LeftToRight, {380, 36});
    PlaceFromTopLeft(damage, {840, 290});
    damage->SetSize(0.4f);
    damage->SetValue(0.5f);
    Text* fitted = CreateText(panel->gameObject(), "Fitted", "Best fit: уничтожено 5 машин!", 20, {420, 90});
    PlaceFromTopLeft(fitted, {640, 420});
    // Lets the text grow from its nominal size of 20 up to 80, as far as the 420 by 90 box allows.
    fitted->resizeTextForBestFit = true;
    fitted->resizeTextMaxSize = 80;
    fitted->color = Color(1.0f, 0.85f, 0.3f);
    // Exercises markup within a string, with one colour given in hex and one by name.
    PlaceFromTopLeft(CreateText(panel->gameObject(), "Rich", "<color=#ff5050>+150</color> Destruction <color=cyan>x2</color>", 36,
                                {560, 60}),
                     {640, 530});

    ScrollRect* scroll = CreateScrollView(panel->gameObject(), "Cars", {480, listHeight});
    // At 480 wide the list ends at 1760, which leaves the same 40 margin as on the left.
    PlaceFromTopLeft(scroll, {1280, 140});
    scroll->horizontal = false;
    // Stored in the Showcase before the list gets the raw pointer, so the row source lives as long
    // as the list uses it.
    s->rows = std::make_unique<ShowcaseRows>(listRows, rowHeight);
    s->list = scroll->gameObject()->AddComponent<RecyclingList>();
    // With the defaults, 50 rows of 70 and 49 gaps of 6 come to 3794, far more than the 420
    // viewport, so scrolling makes the list reuse its cells.
    s->list->spacing = 6;
    s->list->SetDelegate(s->rows.get());
    // Comes last, once spacing and delegate are in place for it to work with.
    s->list->ReloadData();
    return s;
}

}  // namespace Engine::Testing
