// A recycling list creates views only for the rows in sight and reuses them while scrolling.
#include <string>

#include "UiFixture.h"
#include "engine/ui/RecyclingList.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Text.h"

namespace Engine::Testing {
namespace {

class RowView : public RecyclingCellView {
public:
    Text* label = nullptr;
};

// Rows of alternating heights; counts the views it has to create.
class Rows : public RecyclingListDelegate {
public:
    Rows(int count, float height, float otherHeight) : count_(count), height_(height), other_(otherHeight) {}
    int created = 0;

    int GetNumberOfCells(RecyclingList&) override { return count_; }
    float GetCellViewSize(RecyclingList&, int i) override { return i % 2 ? other_ : height_; }
    RecyclingCellView* GetCellView(RecyclingList& list, int i) override {
        auto* view = static_cast<RowView*>(list.GetCellView("row", [&]() -> RecyclingCellView* {
            ++created;
            GameObject* go = DefaultControls::CreateObject(nullptr, "Row");
            auto* row = go->AddComponent<RowView>();
            row->label = DefaultControls::CreateText(go, "Label", "", 28);
            return row;
        }));
        view->label->text = "Row " + std::to_string(i);
        return view;
    }

private:
    int count_;
    float height_, other_;
};

class RecyclingListTest : public UiTest {
protected:
    RecyclingList* MakeList(Rows& rows) {
        ScrollRect* scroll = DefaultControls::CreateScrollView(MakeCanvas(), "Cars", {500, 600});
        auto* list = scroll->gameObject()->AddComponent<RecyclingList>();
        list->SetDelegate(&rows);
        return list;
    }
    // Data indices of the views in sight, and that each sits where its row is.
    static std::vector<int> Shown(RecyclingList& list) {
        std::vector<int> shown;
        for (const auto& view : list.activeCellViews()) {
            EXPECT_TRUE(view->gameObject()->activeSelf());
            EXPECT_EQ(static_cast<RowView*>(view.Get())->label->text, "Row " + std::to_string(view->dataIndex));
            shown.push_back(view->dataIndex);
        }
        return shown;
    }
    static std::vector<int> Range(int first, int last) {
        std::vector<int> r;
        for (int i = first; i <= last; ++i) r.push_back(i);
        return r;
    }
};

TEST_F(RecyclingListTest, AThousandRowsCreateOnlyTheVisibleViewsAndReuseThem) {
    Rows rows(1000, 100, 100);
    RecyclingList* list = MakeList(rows);
    list->ReloadData();
    EXPECT_EQ(Shown(*list), Range(0, 5)) << "600 of viewport, rows of 100";
    EXPECT_EQ(rows.created, 6);

    // Scroll through the whole list, a frame at a time, moving the content as the scroll view does.
    int most = 0;
    for (float position = 0; position <= list->scrollSize(); position += 37.0f) {
        list->SetScrollPosition(position);
        Frames();
        const int first = static_cast<int>(position / 100);
        const int last = std::min(999, static_cast<int>((position + 600 - 1e-3f) / 100));
        EXPECT_EQ(Shown(*list), Range(first, last)) << "at " << position;
        most = std::max(most, static_cast<int>(list->activeCellViews().size()));
    }
    EXPECT_EQ(most, 7);
    EXPECT_EQ(rows.created, 7) << "views that scroll out come back for the rows that scroll in";
    EXPECT_FLOAT_EQ(list->scrollSize(), 1000 * 100 - 600);
}

TEST_F(RecyclingListTest, VariableSizesJumpsAndDragsPlaceTheRightRows) {
    Rows rows(100, 50, 150);  // pairs of 200
    RecyclingList* list = MakeList(rows);
    list->spacing = 0;
    list->ReloadData(1.0f);
    EXPECT_EQ(list->endDataIndex(), 99);
    EXPECT_FLOAT_EQ(list->scrollPosition(), 100 * 100 - 600);

    list->JumpToDataIndex(40);  // row 40 starts at 20 pairs × 200
    EXPECT_FLOAT_EQ(list->scrollPosition(), 4000);
    EXPECT_EQ(list->startDataIndex(), 40);
    list->JumpToDataIndex(40, 1.0f, 1.0f);  // its end at the viewport's end
    EXPECT_FLOAT_EQ(list->scrollPosition(), 4050 - 600);
    EXPECT_EQ(list->endDataIndex(), 40);

    Frames();
    const Vector2 c = UiAutomation::ScreenCenter(list->gameObject());
    UiAutomation::Drag(c, c + Vector2(0, 400.0f / 1.5f));  // 400 layout units on a 2/3 scale
    EXPECT_NEAR(list->scrollPosition(), 4050 - 600 + 400, 0.5f);
    EXPECT_EQ(list->startDataIndex(), 39);  // 3850 = 19 pairs + row 38's 50: row 39 starts there
}

}  // namespace
}  // namespace Engine::Testing
