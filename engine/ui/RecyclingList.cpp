/*
 * Shows a long list with views for just the cells in sight of a ScrollRect. ReloadData measures
 * the cells through the delegate into sizes_, starts_ and total_, sizes the content and sets the
 * scroll position. After that, content movement reaches RefreshVisible through the onValueChanged
 * listener registered in Awake. RefreshVisible turns the scroll offset into an index range, pools
 * the views outside it in recycled_ and asks the delegate for the missing ones, which it can take
 * from GetCellView. Until ReloadData has run there are no cells, so scrolling does nothing here.
 */
#include "engine/ui/RecyclingList.h"

#include <algorithm>

#include "engine/core/Mathf.h"
#include "engine/runtime/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace Engine {

void RecyclingList::Awake() {
    UiBehaviour::Awake();
    ScrollRect* scroll = scrollRect();
    if (!scroll) scroll = gameObject()->AddComponent<ScrollRect>();
    scrollListener_ = scroll->onValueChanged.AddListener([this](Vector2) { RefreshVisible(); });
}

void RecyclingList::OnDestroy() {
    // The listener captures this, so it must not outlive the list.
    if (ScrollRect* scroll = scrollRect()) scroll->onValueChanged.RemoveListener(scrollListener_);
}

ScrollRect* RecyclingList::scrollRect() const { return gameObject()->GetComponent<ScrollRect>(); }

float RecyclingList::viewportLength() const {
    const ScrollRect* scroll = scrollRect();
    return scroll ? scroll->ViewBounds().size()[axis()] : 0.0f;
}

float RecyclingList::scrollSize() const { return Mathf::Max(0.0f, total_ - viewportLength()); }

float RecyclingList::scrollPosition() const {
    const ScrollRect* scroll = scrollRect();
    const RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (!content) return 0.0f;
    // Vertical content hangs from the viewport's top and moves up; horizontal starts left and moves left.
    return axis() == 1 ? content->anchoredPosition.y : -content->anchoredPosition.x;
}

void RecyclingList::SetScrollPosition(float position) {
    ScrollRect* scroll = scrollRect();
    RectTransform* content = scroll ? scroll->content.Get() : nullptr;
    if (!content) return;
    // Content shorter than the viewport has scrollSize() 0, which pins the list to its start.
    position = Mathf::Clamp(position, 0.0f, scrollSize());
    Vector2 anchored = content->anchoredPosition;
    if (axis() == 1) anchored.y = position;
    else anchored.x = -position;
    // Leftover velocity would otherwise carry the content away from the requested position in the
    // next LateUpdate.
    scroll->StopMovement();
    scroll->SetContentAnchoredPosition(anchored);
    RefreshVisible();  // also when the position did not change (a reload)
}

void RecyclingList::JumpToDataIndex(int dataIndex, float viewportOffset, float cellOffset) {
    if (sizes_.empty()) return;
    dataIndex = Mathf::Clamp(dataIndex, 0, numberOfCells() - 1);
    // With 50-unit cells, spacing 10 and a viewport of 100, the last of three cells starts at 120.
    // Offsets of 1 and 1 give 170 - 100 = 70, which puts its end at the viewport's end.
    const float cellPoint = CellStart(dataIndex) + sizes_[static_cast<size_t>(dataIndex)] * cellOffset;
    SetScrollPosition(cellPoint - viewportLength() * viewportOffset);
}

int RecyclingList::CellAt(float position) const {
    // starts_ is sorted; the cell containing position is the last one starting at or before it.
    auto it = std::upper_bound(starts_.begin(), starts_.end(), position);
    // With starts 0, 60 and 120, position 60 gives cell 1, and 55, in the gap, gives cell 0. An
    // elastic overshoot can make position negative; the clamp then yields 0. Callers must make
    // sure that there is at least one cell.
    return Mathf::Clamp(static_cast<int>(it - starts_.begin()) - 1, 0, numberOfCells() - 1);
}

void RecyclingList::LayOutContent() {
    RectTransform* content = scrollRect() ? scrollRect()->content.Get() : nullptr;
    if (!content) return;
    // Across the scroll direction the anchors span the parent and sizeDelta is 0, so the content
    // is as wide as its parent; along it the anchors coincide, so sizeDelta is the length itself.
    // The pivot on the starting edge makes anchoredPosition equal the scroll offset, apart from
    // the sign.
    if (axis() == 1) {
        content->anchorMin = {0.0f, 1.0f}, content->anchorMax = {1.0f, 1.0f}, content->pivot = {0.5f, 1.0f};
        content->sizeDelta = {0.0f, total_};
    } else {
        content->anchorMin = {0.0f, 0.0f}, content->anchorMax = {0.0f, 1.0f}, content->pivot = {0.0f, 0.5f};
        content->sizeDelta = {total_, 0.0f};
    }
}

void RecyclingList::ReloadData(float scrollPositionFactor) {
    sizes_.clear();
    starts_.clear();
    total_ = 0.0f;
    const int count = delegate_ ? delegate_->GetNumberOfCells(*this) : 0;
    for (int i = 0; i < count; ++i) {
        // A negative size would put starts_ out of order and break the binary search in CellAt.
        const float size = Mathf::Max(0.0f, delegate_->GetCellViewSize(*this, i));
        starts_.push_back(total_);
        sizes_.push_back(size);
        // Spacing goes between cells, not after the last: three cells of 50 with spacing 10 give a
        // total of 170.
        total_ += size + (i + 1 < count ? spacing : 0.0f);
    }
    LayOutContent();
    for (const auto& view : std::vector<Ref<RecyclingCellView>>(active_))
        if (view) Recycle(view.Get());
    active_.clear();
    // An unchanged range makes RefreshVisible return early, so it must be forgotten here for the
    // new data to get views.
    first_ = last_ = -1;
    SetScrollPosition(Mathf::Clamp01(scrollPositionFactor) * scrollSize());
}

void RecyclingList::Recycle(RecyclingCellView* view) {
    view->active = false;
    view->dataIndex = -1;
    view->gameObject()->SetActive(false);
    // The view is filed under its own identifier, where GetCellView looks for it. Removing it from
    // active_ is left to the caller.
    recycled_[view->cellIdentifier].emplace_back(view);
}

RecyclingCellView* RecyclingList::GetCellView(std::string_view cellIdentifier,
                                               const std::function<RecyclingCellView*()>& create) {
    RecyclingCellView* view = nullptr;
    if (auto it = recycled_.find(cellIdentifier); it != recycled_.end()) {
        auto& pool = it->second;
        // Entries whose view no longer exists come back null and are dropped on the way.
        while (!pool.empty() && !view) {
            view = pool.back().Get();
            pool.pop_back();
        }
    }
    if (!view) {
        view = create();
        if (!view) return nullptr;
        // Recycle uses this as the pool key, so the new view is later found under the identifier
        // it was requested with.
        view->cellIdentifier = std::string(cellIdentifier);
    }
    RectTransform* content = scrollRect() ? scrollRect()->content.Get() : nullptr;
    if (content && view->transform()->parent() != content->transform()) view->transform()->SetParent(content->transform(), false);
    view->gameObject()->SetActive(true);
    return view;
}

void RecyclingList::PlaceCell(RecyclingCellView& view, int index) {
    RectTransform* rt = view.rectTransform();
    const float start = CellStart(index), size = sizes_[static_cast<size_t>(index)];
    if (axis() == 1) {
        rt->anchorMin = {0.0f, 1.0f}, rt->anchorMax = {1.0f, 1.0f}, rt->pivot = {0.5f, 1.0f};
        // y points up, so later cells lie further below the content's top edge: a start of 60
        // becomes y = -60.
        rt->anchoredPosition = {0.0f, -start};
        rt->sizeDelta = {0.0f, size};
    } else {
        rt->anchorMin = {0.0f, 0.0f}, rt->anchorMax = {0.0f, 1.0f}, rt->pivot = {0.0f, 0.5f};
        rt->anchoredPosition = {start, 0.0f};
        rt->sizeDelta = {size, 0.0f};
    }
    view.dataIndex = index;
    view.active = true;
}

void RecyclingList::RefreshVisible() {
    if (!delegate_ || sizes_.empty()) return;
    const float from = scrollPosition(), to = from + viewportLength();
    const int first = CellAt(from);
    // A cell that starts exactly at the viewport's end is not in sight, hence the small step back.
    // Taking at least from keeps last from falling before first when the viewport has no length.
    const int last = CellAt(Mathf::Max(from, to - 1e-3f));
    if (first == first_ && last == last_) return;
    // Views out of sight go back to the pool before new ones are asked for, so they get reused.
    std::vector<Ref<RecyclingCellView>> kept;
    for (const auto& view : active_) {
        if (!view) continue;
        if (view->dataIndex >= first && view->dataIndex <= last) kept.push_back(view);
        else Recycle(view.Get());
    }
    for (int i = first; i <= last; ++i) {
        if (std::any_of(kept.begin(), kept.end(), [i](const Ref<RecyclingCellView>& v) { return v->dataIndex == i; })) continue;
        RecyclingCellView* view = delegate_->GetCellView(*this, i);
        if (!view) continue;
        // Placed after the delegate returns, so a recycled view still has dataIndex -1 while the
        // delegate fills it.
        PlaceCell(*view, i);
        kept.emplace_back(view);
    }
    // New views were appended behind the kept ones; scrolling back would otherwise leave lower
    // indices at the end.
    std::sort(kept.begin(), kept.end(), [](const auto& a, const auto& b) { return a->dataIndex < b->dataIndex; });
    active_ = std::move(kept);
    first_ = first, last_ = last;
}

void RecyclingList::RefreshActiveCellViews() {
    for (const auto& view : active_)
        if (view) view->RefreshCellView();
}

}  // namespace Engine
