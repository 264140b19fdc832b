#pragma once
// A scroll list for long data: it asks its delegate how many cells there are, how long each is
// and for the view of a data index, and keeps views only for the cells in sight. A view that
// scrolls out is deactivated and handed back by GetCellView to the delegate for the next index
// that scrolls in, so a list of 1,000 rows creates about as many views as fit in the viewport.
// Lives beside a ScrollRect (added when missing) whose content it sizes and fills.
#include <functional>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/runtime/Object.h"
#include "engine/ui/UiBehaviour.h"

namespace Engine {

class RecyclingList;
class ScrollRect;

// Base of cell views; cellIdentifier tells kinds of views apart for reuse.
class RecyclingCellView : public UiBehaviour {
public:
    std::string cellIdentifier;
    int dataIndex = -1;
    bool active = false;
    // Called by RefreshActiveCellViews on every view in sight.
    virtual void RefreshCellView() {}
};

class RecyclingListDelegate {
public:
    virtual ~RecyclingListDelegate() = default;
    virtual int GetNumberOfCells(RecyclingList& list) = 0;
    // Length along the scroll direction, layout units.
    virtual float GetCellViewSize(RecyclingList& list, int dataIndex) = 0;
    // A view for the index: list.GetCellView(...) recycles one or creates it.
    virtual RecyclingCellView* GetCellView(RecyclingList& list, int dataIndex) = 0;
};

class RecyclingList : public UiBehaviour {
public:
    enum class Direction { Vertical, Horizontal };

    const char* TypeName() const override { return "RecyclingList"; }

    Direction scrollDirection = Direction::Vertical;
    float spacing = 0.0f;

    // Not owned; clear it before the delegate goes away.
    void SetDelegate(RecyclingListDelegate* listDelegate) { delegate_ = listDelegate; }
    ScrollRect* scrollRect() const;

    // Asks the delegate again for everything and shows the list at a normalised scroll
    // position (0 the first cell, 1 the end).
    void ReloadData(float scrollPositionFactor = 0.0f);
    // A recycled view of that identifier (activated, moved to the content), or create()'s new one.
    RecyclingCellView* GetCellView(std::string_view cellIdentifier, const std::function<RecyclingCellView*()>& create);
    void RefreshActiveCellViews();

    int numberOfCells() const { return static_cast<int>(sizes_.size()); }
    // The first and last data index in sight (-1 when empty).
    int startDataIndex() const { return first_; }
    int endDataIndex() const { return last_; }
    const std::vector<Ref<RecyclingCellView>>& activeCellViews() const { return active_; }

    // Layout units from the start of the content to the start of the viewport.
    float scrollPosition() const;
    void SetScrollPosition(float position);
    float scrollSize() const;  // how far the list can scroll
    // Scrolls so that the point cellOffset (0 start, 1 end) of the cell lands at viewportOffset
    // (0 start, 1 end) of the viewport, within the scroll range.
    void JumpToDataIndex(int dataIndex, float viewportOffset = 0.0f, float cellOffset = 0.0f);

protected:
    void Awake() override;
    void OnDestroy() override;

private:
    int axis() const { return scrollDirection == Direction::Vertical ? 1 : 0; }
    float viewportLength() const;
    float CellStart(int index) const { return starts_[static_cast<size_t>(index)]; }
    // The first cell whose end is past position.
    int CellAt(float position) const;
    void LayOutContent();
    void RefreshVisible();
    void Recycle(RecyclingCellView* view);
    void PlaceCell(RecyclingCellView& view, int index);

    RecyclingListDelegate* delegate_ = nullptr;
    std::vector<float> sizes_;
    std::vector<float> starts_;
    float total_ = 0.0f;
    int first_ = -1, last_ = -1;
    std::vector<Ref<RecyclingCellView>> active_;
    std::map<std::string, std::vector<Ref<RecyclingCellView>>, std::less<>> recycled_;
    int scrollListener_ = 0;
};

}  // namespace Engine
