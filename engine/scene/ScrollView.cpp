/*
 * Scrolls a container node inside a clipped view and, for tables, fills that container with just
 * the cells in sight. Drags, wheel steps and size changes all go through the virtual
 * setContentOffset, which clamps the offset; the table's override then lays out its cells. Cells
 * move between used_, keyed by index, and the pool free_. Callbacks into the source may reload,
 * scroll or remove the table, so the code holds a reference to itself and compares layouts_ to
 * notice a nested layout.
 */
#include "engine/scene/ScrollView.h"

#include <algorithm>
#include <cmath>

#include "engine/scene/Director.h"
#include "engine/scene/Touch.h"

namespace vorlan {

ScrollView::ScrollView(Size viewSize) {
    setContentSize(viewSize);
    setClipsChildren(true);
    container_ = addChild(Node::create());
    listener_ = addTouchListener(false);
    listener_->onBegan = [this](const Touch& t) {
        if (!hitTest(t.location)) return false;
        dragging_ = false;
        return true;
    };
    listener_->onMoved = [this](const Touch& t) {
        // The threshold counts only until the drag starts; after that a finger that comes back
        // near its start still scrolls.
        if (!dragging_ && t.travelled() < kDragThreshold) return;
        Vec2 delta = t.location - t.previous;
        if (!dragging_) delta = t.location - t.start;  // the first drag step takes the way travelled so far
        dragging_ = true;
        // Both points are converted and then subtracted, so the view's own position cancels out
        // and its scale and turn are accounted for. In a view scaled by 2, a move of 10 in the
        // world shifts the container by 5.
        Vec2 localDelta = toLocal(t.location) - toLocal(t.location - delta);
        if (direction_ == ScrollDirection::Vertical) localDelta.x = 0;
        if (direction_ == ScrollDirection::Horizontal) localDelta.y = 0;
        setContentOffset(contentOffset() + localDelta);
    };
    listener_->onEnded = [this](const Touch& t) {
        // tapped may lead to this view being removed, so the reference keeps it alive until the
        // handler returns.
        Ptr<Node> keep(this);
        bool wasDrag = dragging_;
        dragging_ = false;
        if (!wasDrag && hitTest(t.location)) tapped(t.location);
    };
    listener_->onCancelled = [this](const Touch&) { dragging_ = false; };
}

Ptr<ScrollView> ScrollView::create(Size viewSize) {
    return makeNode<ScrollView>(viewSize);
}

// Setting the present offset again clamps it to the bounds of the new size. In a table the same
// call also lays out the cells, except during a reload.
void ScrollView::setContainerSize(Size s) {
    container_->setContentSize(s);
    setContentOffset(contentOffset());
}

Size ScrollView::containerSize() const {
    return container_->contentSize();
}

Vec2 ScrollView::contentOffset() const {
    return container_->position();
}

// The y axis points up, so the smallest y offset shows the top of the content. A view 400 high
// over content of 1000 gives -600 to 0. Over content of 300 both bounds are 100, which pins short
// content to the top. On x, narrow content stays at 0.
Vec2 ScrollView::minOffset() const {
    Size view = contentSize(), inner = containerSize();
    return {std::min(0.0f, view.width - inner.width), view.height - inner.height};
}

Vec2 ScrollView::maxOffset() const {
    Vec2 lo = minOffset();
    return {0, std::max(0.0f, lo.y)};
}

void ScrollView::setContentOffset(Vec2 offset) {
    Vec2 lo = minOffset(), hi = maxOffset();
    Vec2 clamped{std::clamp(offset.x, lo.x, hi.x), std::clamp(offset.y, lo.y, hi.y)};
    if (direction_ == ScrollDirection::Vertical) clamped.x = std::clamp(0.0f, lo.x, hi.x);
    if (direction_ == ScrollDirection::Horizontal) clamped.y = hi.y;
    bool changed = !(clamped == container_->position());
    container_->setPosition(clamped);
    // Listeners hear only of real moves; an offset that clamps to the present position is silent.
    if (changed) {
        scrolled();
        if (onScroll) onScroll(*this);
    }
}

// Three steps on a vertical view take the offset from -200 to -320, towards the top. A view that
// scrolls both ways moves vertically here.
void ScrollView::scrollBySteps(float steps) {
    // Positive steps bring the start of the content into view: the top of a vertical list, the left of a row.
    Vec2 o = contentOffset();
    if (direction_ == ScrollDirection::Horizontal) {
        o.x += steps * kWheelStep;
    } else {
        o.y -= steps * kWheelStep;
    }
    setContentOffset(o);
}

// --- Tables ---

Ptr<TableViewCell> TableViewCell::create() {
    return makeNode<TableViewCell>();
}

// The pointers are cleared directly because setSource would erase from tables_ while this loop
// walks it.
TableSource::~TableSource() {
    for (TableView* table : tables_) table->source_ = nullptr;
}

TableView::TableView(TableSource* source, Size viewSize) : ScrollView(viewSize) {
    setSource(source);
}

TableView::~TableView() {
    setSource(nullptr);
}

// Table and source point at each other, and both sides are updated here so that whichever dies
// first can detach itself. Cells already built stay as they are until the next layout or reload.
void TableView::setSource(TableSource* source) {
    if (source_) std::erase(source_->tables_, this);
    source_ = source;
    if (source_) source_->tables_.push_back(this);
}

Ptr<TableView> TableView::create(TableSource* source, Size viewSize) {
    return makeNode<TableView>(source, viewSize);
}

bool TableView::vertical() const {
    return direction() != ScrollDirection::Horizontal;
}

void TableView::reloadData() {
    Ptr<Node> keep(this);
    ++layouts_;
    // Resizing the container below sets the offset, and cells must not be laid out from a
    // half-finished state.
    inReload_ = true;
    // Every built cell goes back to the pool; the one whose callback may be running stays alive there.
    for (auto& [index, cell] : used_) {
        cell->removeFromParent();
        cell->index_ = -1;
        free_.push_back(cell);
    }
    used_.clear();
    count_ = source_ ? std::max(0, source_->cellCount(*this)) : 0;
    same_ = std::nullopt;
    if (source_ && source_->sameSize(*this)) same_ = source_->cellSize(*this);
    starts_.clear();
    sizes_.clear();
    total_ = 0;
    if (same_) {
        // With one common size nothing is stored per index; positions are worked out by
        // multiplication.
        total_ = (vertical() ? same_->height : same_->width) * static_cast<float>(count_);
    } else {
        starts_.reserve(count_);
        sizes_.reserve(count_);
        for (int i = 0; i < count_; ++i) {
            Size s = source_->cellSizeAt(*this, i);
            // The start is stored before the size is added: heights 30, 50 and 20 give starts 0,
            // 30 and 80 and a total of 100.
            starts_.push_back(total_);
            sizes_.push_back(s);
            total_ += vertical() ? s.height : s.width;
        }
    }
    Size view = viewSize();
    // The old offset and height must be read before setContainerSize replaces them. Content of
    // 1000 at offset -500 gives 500; if it grows to 1200 the new offset is -700, and in a view of
    // 400 both are 100 below the top.
    Vec2 before = contentOffset();
    float fromTop =
        before.y + containerSize().height;  // how far the view has scrolled down, kept across reloads
    setContainerSize(vertical() ? Size{view.width, total_} : Size{total_, view.height});
    if (!shown_) {
        shown_ = true;
        scrollToTop();
    } else if (vertical() && order_ == FillOrder::TopDown) {
        ScrollView::setContentOffset({before.x, fromTop - total_});
    } else {
        ScrollView::setContentOffset(before);
    }
    inReload_ = false;
    layoutVisible();
}

void TableView::scrollToTop() {
    if (vertical()) {
        ScrollView::setContentOffset({0, order_ == FillOrder::TopDown ? minOffset().y : maxOffset().y});
    } else {
        ScrollView::setContentOffset({0, 0});
    }
    layoutVisible();
}

// The base call runs onScroll before the cells are laid out, so a handler still sees the cells of
// the previous offset.
void TableView::setContentOffset(Vec2 offset) {
    ScrollView::setContentOffset(offset);
    if (!inReload_) layoutVisible();
}

// The index must lie within the count, as the per-index lists are read unchecked. With a total of
// 100, a start of 30 and a height of 50, y is 20 top-down and 30 bottom-up.
Rect TableView::cellRect(int index) const {
    float start =
        same_ ? (vertical() ? same_->height : same_->width) * static_cast<float>(index) : starts_[index];
    Size s = same_ ? *same_ : sizes_[index];
    if (!vertical()) return {{start, 0}, s};
    // Vertical: "start" counts down from the top when filling top-down.
    float y = order_ == FillOrder::TopDown ? total_ - start - s.height : start;
    return {{0, y}, s};
}

int TableView::indexAt(float along) const {
    if (count_ == 0) return -1;
    // Positions outside the content count as its nearest end, and the small margin keeps the very
    // end inside the last cell.
    along = std::clamp(along, 0.0f, std::max(0.0f, total_ - 0.001f));
    if (same_) {
        float step = vertical() ? same_->height : same_->width;
        if (step <= 0) return 0;
        return std::clamp(static_cast<int>(along / step), 0, count_ - 1);
    }
    // Finds the last start not beyond the position: with starts 0, 30 and 80, both 30 and 79 give
    // index 1.
    auto it = std::upper_bound(starts_.begin(), starts_.end(), along);
    return std::clamp(static_cast<int>(it - starts_.begin()) - 1, 0, count_ - 1);
}

void TableView::recycle(int index) {
    auto it = used_.find(index);
    if (it == used_.end()) return;
    Ptr<TableViewCell> cell = it->second;
    used_.erase(it);
    cell->removeFromParent();
    cell->index_ = -1;
    free_.push_back(cell);
}

void TableView::layoutVisible() {
    if (!source_ || count_ == 0) {
        for (auto& [i, c] : used_) (void)i, free_.push_back(c), c->removeFromParent();
        used_.clear();
        return;
    }
    Ptr<Node> keep(this);
    std::uint64_t layout = ++layouts_;
    // The visible stretch along the scrolling axis, in container units from the content's start.
    Vec2 offset = contentOffset();
    Size view = viewSize();
    float from, to;
    if (vertical()) {
        // For a view of 400 over 1000 at offset -600, container y 600 to 1000 is shown. That is 0
        // to 400 from the start top-down, and 600 to 1000 bottom-up.
        float bottom = -offset.y, top = -offset.y + view.height;  // container y shown
        if (order_ == FillOrder::TopDown) {
            from = total_ - top;
            to = total_ - bottom;
        } else {
            from = bottom;
            to = top;
        }
    } else {
        from = -offset.x;
        to = -offset.x + view.width;
    }
    // The margin leaves out a cell that only begins at the far edge: with cells of 50 and an end
    // of 400, the last index is 7, not 8.
    int first = indexAt(from), last = indexAt(to - 0.001f);
    // Indexes are collected first because recycle erases from used_, which would break the loop
    // over it.
    std::vector<int> gone;
    for (auto& [i, c] : used_)
        if (i < first || i > last) gone.push_back(i);
    for (int i : gone) recycle(i);
    for (int i = first; i <= last && i >= 0; ++i) {
        if (used_.count(i)) continue;
        TableViewCell* made = source_->cellAt(*this, i);
        if (layout != layouts_) {
            // The callback reloaded or scrolled the table, which laid out its cells anew: this pass is
            // stale, and its cell goes back to the pool unless the new layout uses it.
            if (made) shelve(made);
            return;
        }
        if (!made) continue;
        Ptr<TableViewCell> cell(made);
        // A cell on show must not stay in the pool, or dequeueCell could hand it out for a second
        // index.
        std::erase(free_, cell);
        cell->index_ = i;
        Rect r = cellRect(i);
        cell->setPosition(r.origin);
        cell->setAnchor({0, 0});
        cell->setContentSize(r.size);
        if (cell->parent() != container()) container()->addChild(cell);
        used_[i] = cell;
    }
}

void TableView::shelve(TableViewCell* made) {
    Ptr<TableViewCell> cell(made);
    for (const auto& [i, c] : used_)
        if (c == cell) return;
    if (cell->parent() == container()) cell->removeFromParent();
    cell->index_ = -1;
    // The search keeps a cell from entering the pool twice and so being given to two indexes.
    if (std::find(free_.begin(), free_.end(), cell) == free_.end()) free_.push_back(cell);
}

TableViewCell* TableView::dequeueCell() {
    if (free_.empty()) return nullptr;
    Ptr<TableViewCell> cell = free_.back();
    free_.pop_back();
    // Handed to the screen, it stays alive through the caller's dispatch and joins the table right after.
    return cell.get();
}

// Only the children of a reused cell are cleared; other properties set on the cell itself are left
// for the caller to reset.
TableViewCell* TableView::freshCell() {
    TableViewCell* cell = dequeueCell();
    if (cell) {
        cell->removeAllChildren();
        return cell;
    }
    Ptr<TableViewCell> made = TableViewCell::create();
    return made.get();
}

TableViewCell* TableView::cellAtIndex(int index) const {
    auto it = used_.find(index);
    return it == used_.end() ? nullptr : it->second.get();
}

std::vector<TableViewCell*> TableView::visibleCells() const {
    std::vector<TableViewCell*> out;
    for (const auto& [i, c] : used_) out.push_back(c.get());
    return out;
}

void TableView::tapped(Vec2 world) {
    if (!source_) return;
    Vec2 inner = container()->toLocal(world);
    for (auto& [i, c] : used_) {
        Rect r{c->position(), c->contentSize()};
        if (r.contains(inner)) {
            Ptr<TableViewCell> cell = c;  // the callback may reload the table or remove it
            source_->cellTouched(*this, *cell);
            // The loop must end here, since the callback may have changed used_ and made c
            // invalid.
            return;
        }
    }
}

}  // namespace vorlan
