#include <functional>
#include <set>
#include <utility>

#include "SceneFixture.h"

namespace vorlan::testing {
namespace {

// A list of `rows` rows of 400 x 100 in a 400 x 300 view at (100, 100); each cell holds a label of its index.
class TableTest : public SceneTest, public TableSource {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        table = scene->addChild(TableView::create(this, {400, 300}));
        table->setPosition(100, 100);
    }
    int cellCount(TableView&) override { return rows; }
    Size cellSize(TableView&) override { return {400, 100}; }
    bool sameSize(TableView&) override { return uniform; }
    Size cellSizeAt(TableView&, int index) override { return {400, index == 5 ? 150.0f : 100.0f}; }
    TableViewCell* cellAt(TableView& t, int index) override {
        ++built;
        if (cellHook) cellHook(t, index);
        TableViewCell* cell = t.dequeueCell();
        if (!cell) {
            cell = t.freshCell();
            ++made;
        }
        cell->removeAllChildren();
        cell->addChild(Label::create(std::to_string(index), "Arial", 20));
        return cell;
    }
    void cellTouched(TableView& t, TableViewCell& cell) override {
        touched.push_back(cell.index());
        if (onTouched) onTouched(t, cell);
    }
    std::set<int> shownIndexes() const {
        std::set<int> out;
        for (auto* c : table->visibleCells()) out.insert(c->index());
        return out;
    }

    TableView* table = nullptr;
    int rows = 100;
    bool uniform = true;
    int built = 0;
    int made = 0;
    std::vector<int> touched;
    std::function<void(TableView&, TableViewCell&)> onTouched;
    std::function<void(TableView&, int)> cellHook;  // runs first in cellAt
};

TEST_F(TableTest, BuildsOnlyTheVisibleCellsAtOnceOnReloadFromTheTop) {
    for (bool same : {true, false}) {
        uniform = same;
        built = 0;
        table->reloadData();
        EXPECT_EQ(built, 3) << "uniform " << same;
        EXPECT_EQ(shownIndexes(), (std::set<int>{0, 1, 2}));
        // Index 0 is at the top of the view.
        EXPECT_NEAR(table->cellAtIndex(0)->toWorld({0, 100}).y, 400, 1e-3);
    }
    // With sizes per cell (row 5 is 150 high), 500 down from the top shows rows 5 to 7.
    table->setContentOffset(table->minOffset() + Vec2{0, 500});
    EXPECT_EQ(shownIndexes(), (std::set<int>{5, 6, 7}));
    EXPECT_EQ(table->cellAtIndex(5)->contentSize().height, 150);
    EXPECT_NEAR(table->cellAtIndex(5)->toWorld({0, 150}).y, 400, 1e-3);
}

TEST_F(TableTest, ScrollingReusesCellsThatLeftTheView) {
    table->reloadData();
    EXPECT_EQ(made, 3);
    for (int step = 0; step < 50; ++step) table->setContentOffset(table->contentOffset() + Vec2{0, 37});
    EXPECT_LE(made, 4);
    EXPECT_LE(table->visibleCells().size(), 4u);
    EXPECT_GT(*shownIndexes().begin(), 10);
}

TEST_F(TableTest, TellsATapFromADrag) {
    table->reloadData();
    tap({200, 250});  // the second row from the top
    EXPECT_EQ(touched, (std::vector<int>{1}));
    Vec2 before = table->contentOffset();
    drag({200, 150}, {200, 250});
    EXPECT_EQ(touched.size(), 1u);
    EXPECT_NEAR(table->contentOffset().y - before.y, 100, 1e-3);
    EXPECT_EQ(shownIndexes(), (std::set<int>{1, 2, 3}));
}

TEST_F(TableTest, ClampsARestoredOffset) {
    table->reloadData();
    table->setContentOffset({0, 1e6f});
    EXPECT_EQ(table->contentOffset(), table->maxOffset());
    EXPECT_EQ(shownIndexes(), (std::set<int>{97, 98, 99}));
    table->setContentOffset({-50, -1e6f});
    EXPECT_EQ(table->contentOffset(), table->minOffset());
    EXPECT_EQ(shownIndexes(), (std::set<int>{0, 1, 2}));
    // Fewer rows than the view holds: the rows stay at the top.
    rows = 2;
    table->reloadData();
    table->setContentOffset({0, -300});
    EXPECT_NEAR(table->cellAtIndex(0)->toWorld({0, 100}).y, 400, 1e-3);
}

TEST_F(TableTest, ReloadKeepsTheScrolledPlaceAndMayRunInsideTheCellCallback) {
    table->reloadData();
    table->setContentOffset(table->contentOffset() + Vec2{0, 200});
    onTouched = [this](TableView& t, TableViewCell& cell) {
        rows = 50;
        t.reloadData();
        cell.setTag(1);  // the touched cell is still safe to use
    };
    tap({200, 250});
    EXPECT_EQ(touched, (std::vector<int>{3}));
    EXPECT_EQ(table->cellCount(), 50);
    EXPECT_EQ(shownIndexes(), (std::set<int>{2, 3, 4}));
    // And the table itself may go in its own callback.
    onTouched = [](TableView& t, TableViewCell&) { t.removeFromParent(); };
    tap({200, 350});
    frame();
    EXPECT_TRUE(scene->children().empty());
}

TEST_F(TableTest, ReloadFromInsideTheCellBuilderAsksOnlyForRowsThatExist) {
    table->reloadData();
    table->setContentOffset(table->contentOffset() + Vec2{0, 5000});  // rows 50 to 52
    bool reload = true;
    cellHook = [&](TableView& t, int index) {
        EXPECT_LT(index, rows);
        if (!std::exchange(reload, false)) return;
        rows = 2;  // the list shrank while a row was being built
        t.reloadData();
    };
    table->setContentOffset(table->contentOffset() + Vec2{0, 250});
    cellHook = nullptr;
    EXPECT_EQ(shownIndexes(), (std::set<int>{0, 1}));
    EXPECT_EQ(table->container()->children().size(), 2u);  // no stale row left behind
}

TEST_F(TableTest, MouseWheelScrolls) {
    table->reloadData();
    director().wheel(px({200, 250}), -2);
    EXPECT_NEAR(table->contentOffset().y - table->minOffset().y, 2 * ScrollView::kWheelStep, 1e-3);
    director().wheel(px({200, 250}), 10);
    EXPECT_EQ(table->contentOffset(), table->minOffset());
    director().wheel(px({700, 250}), -2);  // outside the table
    EXPECT_EQ(table->contentOffset(), table->minOffset());
}

TEST_F(TableTest, DoesNotSwallowAndWhatItClipsOffTakesNoTouch) {
    int below = 0, icon = 0;
    auto back = scene->addChild(Probe::make(nullptr, {1024, 660}), -1);
    back->addTouchListener(false)->onBegan = [&](const Touch&) { return ++below, true; };
    // An icon in each cell, listening like the item icons: claims a touch inside it without swallowing.
    onTouched = nullptr;
    table->reloadData();
    table->setContentOffset(table->contentOffset() + Vec2{0, 50});  // row 0 half scrolled out above
    for (auto* cell : table->visibleCells()) {
        auto pic = cell->addChild(Probe::make(nullptr, {400, 100}));
        pic->addTouchListener(false)->onBegan = [&, pic](const Touch& t) {
            if (!pic->hitTest(t.location)) return false;
            return ++icon, true;
        };
    }
    tap({200, 380});  // inside the view, on row 0
    EXPECT_EQ(icon, 1);
    EXPECT_EQ(below, 1);
    tap({200, 430});  // row 0 again, but above the view
    EXPECT_EQ(icon, 1);
    EXPECT_EQ(below, 2);
}

TEST_F(TableTest, HiddenAncestorMakesTheTableInert) {
    table->reloadData();
    table->setVisible(false);
    tap({200, 350});
    director().wheel(px({200, 250}), -2);
    EXPECT_TRUE(touched.empty());
    EXPECT_EQ(table->contentOffset(), table->minOffset());
}

TEST_F(TableTest, TableHeldBeyondItsSourceShowsNothingAndDoesNotCrash) {
    struct Few : TableSource {
        int cellCount(TableView&) override { return 5; }
        Size cellSize(TableView&) override { return {400, 100}; }
        TableViewCell* cellAt(TableView& t, int) override { return t.freshCell(); }
    };
    Ptr<TableView> held;
    {
        Few few;
        held = scene->addChild(TableView::create(&few, {400, 300}));
        held->reloadData();
        EXPECT_EQ(held->visibleCells().size(), 3u);
    }
    EXPECT_EQ(held->source(), nullptr);
    held->reloadData();
    held->setContentOffset({0, 50});
    tap({50, 50});
    EXPECT_TRUE(held->visibleCells().empty());
}

TEST_F(TableTest, HorizontalTablesRunFromTheLeft) {
    table->setDirection(ScrollDirection::Horizontal);
    table->reloadData();  // cells 400 wide in a 400 wide view: one and a bit
    EXPECT_EQ(shownIndexes(), (std::set<int>{0}));
    table->setContentOffset({-200, 0});
    EXPECT_EQ(shownIndexes(), (std::set<int>{0, 1}));
    tap({450, 200});
    EXPECT_EQ(touched, (std::vector<int>{1}));
}

}  // namespace
}  // namespace vorlan::testing
