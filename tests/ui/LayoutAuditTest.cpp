// The layout audit itself, on small scenes that show each fault it names and each overlap it must let be.
#include "tests/ui/LayoutAudit.h"

#include <gtest/gtest.h>

#include "Classes/UI/Widgets/Kit.h"
#include "engine/scene/Label.h"
#include "engine/scene/Menu.h"
#include "engine/scene/ScrollView.h"
#include "engine/scene/Sprite.h"
#include "tests/ui/Player.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

class LayoutAuditTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        renderer.addImage("test/button.png", 100, 40);
        renderer.addImage("test/panel.png", 300, 200);
    }
    // A button of 100 x 40 whose middle stands at the point.
    MenuItem* button(Node& parent, Vec2 at, const std::string& name) {
        auto item = MenuItem::create("test/button.png");
        item->setName(name);
        item->setPosition(at);
        auto menu = Menu::create();
        menu->addChild(item);
        parent.addChild(menu);
        return item.get();
    }
    Label* label(Node& parent, Vec2 at, const std::string& text) {
        auto l = Label::create(text, "Arial", 20);
        l->setPosition(at);
        return parent.addChild(l);
    }
    Sprite* panel(Node& parent, Vec2 at) {
        auto p = Sprite::create("test/panel.png");
        p->setPosition(at);
        return parent.addChild(p);
    }
    // A list of `rows` buttons 50 apart in a view of 100 x 200 at (400, 200), scrolled to its end.
    ScrollView* list(int rows, float containerHeight) {
        auto view = ScrollView::create({100, 200});
        view->setPosition(400, 200);
        view->setDirection(ScrollDirection::Vertical);
        view->setContainerSize({100, containerHeight});
        for (int r = 0; r < rows; ++r)
            button(*view->container(), {50, 25 + 50.0f * r}, "row" + std::to_string(r));
        scene->addChild(view);
        return view;
    }
    std::vector<std::string> audit() {
        player.frames();
        return auditLayout("test");
    }
};

TEST_F(LayoutAuditTest, AButtonOrLabelHangingOffTheWindowIsCut) {
    button(*scene, {512, 10}, "low");
    label(*scene, {1020, 300}, "右边的字");
    // Whole, but drawn against the window's edge, a frame reads as cut too.
    button(*scene, {200, 21}, "flush");
    const auto faults = audit();
    ASSERT_EQ(faults.size(), 3u) << ::testing::PrintToString(faults);
    EXPECT_NE(faults[2].find("flush touches the bottom edge of the window"), std::string::npos) << faults[2];
    EXPECT_NE(faults[0].find("low is cut 10 past the bottom edge of the window"), std::string::npos)
        << faults[0];
    EXPECT_NE(faults[1].find("右边的字\" is cut"), std::string::npos) << faults[1];
}

TEST_F(LayoutAuditTest, AtTheListsEndItsLastRowMustBeWhole) {
    // Six rows need 300; a container of 280 leaves the last one hanging out at the end.
    ScrollView* short_ = list(6, 280);
    bool lastCut = false;
    for (Vec2 end : {short_->minOffset(), short_->maxOffset()}) {
        short_->setContentOffset(end);
        for (const auto& f : audit()) lastCut = lastCut || f.find("row5 is cut") != std::string::npos;
    }
    EXPECT_TRUE(lastCut);

    // A container that holds every row: rows cut mid-way are only waiting to be scrolled to.
    short_->removeFromParent();
    ScrollView* whole = list(6, 300);
    for (Vec2 offset :
         {whole->minOffset(), whole->maxOffset(), (whole->minOffset() + whole->maxOffset()) * 0.5f}) {
        whole->setContentOffset(offset);
        EXPECT_TRUE(audit().empty()) << offset.y << ::testing::PrintToString(audit());
    }
}

TEST_F(LayoutAuditTest, WhatIsDrawnOverAButtonOrLabelCoversIt) {
    label(*scene, {300, 300}, "被盖住的字");
    panel(*scene, {300, 300});
    MenuItem* sure = button(*scene, {700, 300}, "sure");
    // A caption on its own button, and a label on a panel drawn first, are not faults.
    label(*scene, {700, 300}, "确定");
    panel(*scene, {700, 500});
    label(*scene, {700, 500}, "面板上的字");
    // A second button half over the first is.
    button(*scene, {780, 310}, "other");
    const auto faults = audit();
    ASSERT_EQ(faults.size(), 2u) << ::testing::PrintToString(faults);
    EXPECT_NE(faults[0].find("被盖住的字\" lies under test/panel.png"), std::string::npos) << faults[0];
    EXPECT_NE(faults[1].find("sure lies under other"), std::string::npos) << faults[1];
    (void)sure;
}

TEST_F(LayoutAuditTest, AModalBoxPutsWhatLiesBelowItOutOfReach) {
    label(*scene, {300, 300}, "下面的字");
    auto box = Node::create();
    box->setContentSize({300, 200});
    box->setPosition(150, 200);
    scene->addChild(box);
    kit::makeModal(*box);
    panel(*box, {150, 100});
    label(*box, {150, 100}, "对话框的字");
    EXPECT_TRUE(audit().empty()) << ::testing::PrintToString(audit());
    // Kept pairs are let be by their screen's name.
    label(*box, {150, 100}, "重叠的字");
    EXPECT_EQ(audit().size(), 1u);
    const KeptOverlap kept[] = {{"test", "对话框的字", "重叠的字", "both placed by a rule"}};
    EXPECT_TRUE(auditLayout("test", nullptr, kept).empty());
}

// A button of another panel drawn over a box that takes every touch still takes touches there.
TEST_F(LayoutAuditTest, AnothersButtonOverABoxThatTakesEveryTouchIsAFault) {
    auto box = Node::create();
    box->setPosition(200, 200);
    scene->addChild(box, 1);
    kit::makeModal(*box);
    panel(*box, {150, 100});
    button(*box, {150, 60}, "own");
    auto page = Node::create();
    scene->addChild(page, 2);
    button(*page, {480, 220}, "stray");
    const auto faults = audit();
    ASSERT_EQ(faults.size(), 1u) << ::testing::PrintToString(faults);
    EXPECT_NE(faults[0].find("stray stands over"), std::string::npos) << faults[0];
}

}  // namespace
