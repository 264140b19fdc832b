#include "engine/ui/Canvas.h"

#include <algorithm>

#include "engine/runtime/GameObject.h"
#include "engine/ui/CanvasScaler.h"
#include "engine/ui/GlyphAtlas.h"
#include "engine/ui/Graphic.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiScreen.h"

namespace Engine {
namespace {

std::vector<Canvas*>& Enabled() {
    static std::vector<Canvas*> canvases;  // joined in OnEnable, left in OnDisable: never dead
    return canvases;
}
uint64_t g_enableSerials = 0;

}  // namespace

void Canvas::Awake() {
    UiBehaviour::Awake();
    rectTransform()->canvas_ = this;
}

void Canvas::OnDestroy() {
    if (rectTransform()->canvas_ == this) rectTransform()->canvas_ = nullptr;
}

void Canvas::OnEnable() {
    enableSerial_ = ++g_enableSerials;
    Enabled().push_back(this);
}

void Canvas::OnDisable() { std::erase(Enabled(), this); }

bool Canvas::isRootCanvas() const { return RootOf(*gameObject()) == this; }

Canvas* Canvas::RootOf(const GameObject& object) {
    Canvas* found = nullptr;
    for (Transform* t = object.transform(); t; t = t->parent())
        if (Canvas* c = t->gameObject()->GetComponent<Canvas>()) found = c;
    return found;
}

std::vector<Canvas*> Canvas::ActiveCanvases() {
    std::vector<Canvas*> out;
    for (Canvas* c : Enabled())
        if (c->isRootCanvas()) out.push_back(c);
    // Insertion sort: stable, and a handful of canvases need no buffer (stable_sort takes one
    // on every call, several times a frame).
    const auto below = [](const Canvas* a, const Canvas* b) {
        return a->sortingOrder != b->sortingOrder ? a->sortingOrder < b->sortingOrder : a->enableSerial_ < b->enableSerial_;
    };
    for (size_t i = 1; i < out.size(); ++i)
        for (size_t j = i; j > 0 && below(out[j], out[j - 1]); --j) std::swap(out[j], out[j - 1]);
    return out;
}

bool Canvas::AnyActive() {
    return std::any_of(Enabled().begin(), Enabled().end(), [](const Canvas* c) { return c->isRootCanvas(); });
}

std::vector<Canvas*> Canvas::ForceUpdateCanvases() {
    std::vector<Canvas*> canvases = ActiveCanvases();
    for (Canvas* c : canvases) c->UpdateLayout();
    return canvases;
}

void Canvas::FitToScreen() {
    const Vector2 screen = UiScreen::size();
    const CanvasScaler* scaler = gameObject()->GetComponent<CanvasScaler>();
    scaleFactor_ = scaler && scaler->isActiveAndEnabled() ? scaler->ScaleFactorFor(screen) : 1.0f;
    // The root covers the screen: its pivot at the centre, its size the screen in layout units.
    RectTransform* root = rectTransform();
    root->anchorMin = root->anchorMax = Vector2::zero;
    root->pivot = {0.5f, 0.5f};
    root->sizeDelta = screen / scaleFactor_;
    root->anchoredPosition = screen * 0.5f;
    const Vector3 scale{scaleFactor_, scaleFactor_, 1.0f};
    if (!(transform()->localScale() == scale)) transform()->SetLocalScale(scale);
}

void Canvas::UpdateLayout() {
    FitToScreen();
    elements_.clear();
    CanvasLayout::Run(*rectTransform(), elements_);
}

void Canvas::PrepareMeshes() {
    for (const CanvasElement& e : elements_)
        if (e.visible) e.graphic->Mesh(scaleFactor_);
}

void Canvas::BuildDrawList() {
    drawList_.Clear();
    for (const CanvasElement& e : elements_) {
        if (!e.visible || e.alpha <= 0.0f) continue;
        const Color tint = e.graphic->tint() * Color(1.0f, 1.0f, 1.0f, e.alpha);
        drawList_.AddMesh(e.graphic->Mesh(scaleFactor_), e.graphic->rectTransform()->localToScreen(), tint, e.clip);
    }
}

void Canvas::BuildDrawLists() {
    const std::vector<Canvas*> canvases = ForceUpdateCanvases();
    // A glyph atlas that grows moves the texture coordinates of meshes built before it grew in
    // this frame; building again until no atlas changed keeps every text on current coordinates.
    for (int attempt = 0; attempt < 3; ++attempt) {
        const uint64_t before = GlyphAtlas::changes();
        for (Canvas* c : canvases) c->PrepareMeshes();
        if (GlyphAtlas::changes() == before) break;
    }
    for (Canvas* c : canvases) c->BuildDrawList();
}

}  // namespace Engine
