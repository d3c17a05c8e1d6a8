#pragma once
#include <cstdint>
#include <optional>
#include <unordered_map>
#include <vector>

#include "engine/scene/Node.h"

namespace vorlan {

enum class ScrollDirection { Horizontal, Vertical, Both };

// A window onto a larger container: dragging and the mouse wheel move the container within its bounds;
// the view clips it, and what is clipped off takes no touch. It claims touches that begin inside it but
// never swallows them, so the widgets below still see a tap.
class ScrollView : public Node {
  public:
    static constexpr float kDragThreshold = 8;  // design units before a touch counts as a drag
    static constexpr float kWheelStep = 40;     // design units per wheel step

    explicit ScrollView(Size viewSize);
    static Ptr<ScrollView> create(Size viewSize);
    Node* container() const { return container_; }
    Size viewSize() const { return contentSize(); }
    void setDirection(ScrollDirection d) { direction_ = d; }
    ScrollDirection direction() const { return direction_; }
    // The container's size.
    void setContainerSize(Size s);
    Size containerSize() const;
    // The container's position; always kept within bounds (a restored offset is clamped).
    Vec2 contentOffset() const;
    virtual void setContentOffset(Vec2 offset);
    Vec2 minOffset() const;
    Vec2 maxOffset() const;
    void scrollBySteps(float steps);
    bool dragging() const { return dragging_; }
    std::function<void(ScrollView&)> onScroll;

  protected:
    virtual void tapped(Vec2 /*world*/) {}
    virtual void scrolled() {}

  private:
    Node* container_ = nullptr;
    ScrollDirection direction_ = ScrollDirection::Vertical;
    TouchListener* listener_ = nullptr;
    bool dragging_ = false;
};

class TableView;

// A row (or column) of a table; the table reuses cells that scroll out of view.
class TableViewCell : public Node {
  public:
    static Ptr<TableViewCell> create();
    int index() const { return index_; }

  private:
    friend class TableView;
    int index_ = -1;
};

// What a table asks of its screen. cellAt answers a cell for the index, best table.freshCell() filled anew.
// cellTouched is told of a tap (not a drag) on a cell; it may reload the table or remove it.
// Most tables have cells of one size, answered by cellSize; such a table costs the same for 10,000 rows as
// for 100. A table whose cells differ answers false from sameSize and each cell's size from cellSizeAt.
class TableSource {
  public:
    TableSource() = default;
    TableSource(const TableSource&) = delete;
    TableSource& operator=(const TableSource&) = delete;
    // A table that outlives its source (held elsewhere) is left with none and shows no cells.
    virtual ~TableSource();
    virtual int cellCount(TableView& table) = 0;
    virtual Size cellSize(TableView& table) = 0;
    virtual TableViewCell* cellAt(TableView& table, int index) = 0;
    virtual void cellTouched(TableView& /*table*/, TableViewCell& /*cell*/) {}
    virtual bool sameSize(TableView& /*table*/) { return true; }
    virtual Size cellSizeAt(TableView& table, int /*index*/) { return cellSize(table); }

  private:
    friend class TableView;
    std::vector<TableView*> tables_;
};

enum class FillOrder { TopDown, BottomUp };

// A scroll view of cells that builds only the visible ones, reusing those that leave the view. Reload
// builds them at once. Index 0 is at the top (top-down vertical) or the left.
class TableView : public ScrollView {
  public:
    TableView(TableSource* source, Size viewSize);
    ~TableView() override;
    static Ptr<TableView> create(TableSource* source, Size viewSize);
    void setSource(TableSource* source);
    TableSource* source() const { return source_; }
    void setFillOrder(FillOrder order) { order_ = order; }
    // Rebuilds every visible cell from the source; the offset is kept where it can be (the first reload
    // shows the start). Safe inside cellTouched and cellAt's callers.
    void reloadData();
    // A cell that went out of view, with its children as they were, or null.
    TableViewCell* dequeueCell();
    // A cell to fill: a reused one emptied of its children, or a new one.
    TableViewCell* freshCell();
    TableViewCell* cellAtIndex(int index) const;
    // The cells built now, in no set order.
    std::vector<TableViewCell*> visibleCells() const;
    int cellCount() const { return count_; }
    void setContentOffset(Vec2 offset) override;
    void scrollToTop();

  protected:
    void tapped(Vec2 world) override;

  private:
    friend class TableSource;
    bool vertical() const;
    Rect cellRect(int index) const;
    int indexAt(float along) const;  // along the scrolling axis, in container units from the start
    void layoutVisible();
    void recycle(int index);
    void shelve(TableViewCell* cell);

    TableSource* source_ = nullptr;
    FillOrder order_ = FillOrder::TopDown;
    int count_ = 0;
    std::optional<Size> same_;
    std::vector<float> starts_;  // per-index offsets when sizes differ
    std::vector<Size> sizes_;
    float total_ = 0;
    bool shown_ = false;
    bool inReload_ = false;
    std::uint64_t layouts_ = 0;  // counts reloads and layouts, so one nested in a cell callback is seen
    std::unordered_map<int, Ptr<TableViewCell>> used_;
    std::vector<Ptr<TableViewCell>> free_;
};

}  // namespace vorlan
