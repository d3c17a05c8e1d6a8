/*
 * Sends presses, moves and releases into a scene and checks which listeners hear them, and in what
 * order. Two switches steer the path of a touch: a listener claims it by returning true from
 * onBegan, which brings it the later moves and the release, and a swallowing listener that claims
 * it keeps it from those below. The first fixture records calls by name in a shared log, which is
 * compared as a whole, so an extra call fails a test as surely as a lost one. The second puts a
 * menu above a full-stage node that counts the presses let through.
 */
#include <string>
#include <vector>

#include "SceneFixture.h"

namespace vorlan::testing {
namespace {

class TouchTest : public SceneTest {
  protected:
    // A 100 x 100 node at the lower left with a listener that logs its name and answers `claim` for a touch
    // on the node.
    TouchListener* listen(Node* parent, const std::string& name, bool claim, bool swallow, int z = 0) {
        auto node = parent->addChild(Probe::make(nullptr), z);
        TouchListener* l = node->addTouchListener(swallow);
        // The name and the answer are copied because the handler runs long after this function has
        // returned.
        l->onBegan = [this, name, claim, node](const Touch& t) {
            if (!node->hitTest(t.location)) return false;
            log.push_back(name);
            return claim;
        };
        // No hit test here or in onEnded: a claimed touch is logged wherever it has moved to.
        l->onMoved = [this, name](const Touch&) { log.push_back(name + " moved"); };
        l->onEnded = [this, name](const Touch&) { log.push_back(name + " ended"); };
        return l;
    }
    std::vector<std::string> log;
};

TEST_F(TouchTest, GoesInReverseDrawingOrder) {
    listen(scene, "bottom", false, false);
    listen(scene, "top", false, false, 2);
    // Added last but given the middle z, so the expected order can come only from z, not from the
    // order of adding.
    listen(scene, "middle", false, false, 1);
    tap({50, 50});
    EXPECT_EQ(log, (std::vector<std::string>{"top", "middle", "bottom"}));
}

TEST_F(TouchTest, ClaimingAndSwallowingAreSeparate) {
    struct Row {
        bool claim, swallow;
        std::vector<std::string> expected;
    };
    const Row rows[] = {
        {true, false, {"top", "bottom", "top ended"}},  // claimed, passed on
        {false, true, {"top", "bottom"}},               // swallowing only what it claims
        {true, true, {"top", "top ended"}},             // claimed and kept
    };
    for (const Row& row : rows) {
        // The nodes of the previous row take their listeners with them; left in place, they would
        // add their names to this row's log.
        scene->removeAllChildren();
        log.clear();
        listen(scene, "bottom", false, false);
        listen(scene, "top", row.claim, row.swallow, 1);
        tap({50, 50});
        EXPECT_EQ(log, row.expected) << "claim " << row.claim << " swallow " << row.swallow;
    }
}

TEST_F(TouchTest, OnlyClaimingListenersFollowTheTouch) {
    listen(scene, "bottom", true, false);
    listen(scene, "top", false, false, 1);
    down({50, 50});
    move({60, 60});
    up({60, 60});
    // Both hear the press, as neither swallows, but top answered false and so gets neither the
    // move nor the release.
    EXPECT_EQ(log, (std::vector<std::string>{"top", "bottom", "bottom moved", "bottom ended"}));
}

TEST_F(TouchTest, ListenerAddedDuringATouchWaitsForTheNextOne) {
    int popupTouches = 0;
    auto opener = scene->addChild(Probe::make(nullptr));
    opener->addTouchListener(false)->onBegan = [&](const Touch&) {
        // Opens a modal pop-up above: it must not close at the touch that opened it.
        auto popup = scene->addChild(Probe::make(nullptr), 10);
        // popup is captured by value since it is a local of the outer handler, which has returned
        // by the time this one runs.
        popup->addTouchListener(true)->onBegan = [&, popup](const Touch&) {
            ++popupTouches;
            popup->removeFromParent();
            return true;
        };
        return true;
    };
    tap({50, 50});
    EXPECT_EQ(popupTouches, 0);
    EXPECT_EQ(scene->children().size(), 2u);
    // The pop-up now comes first and swallows the press, so the opener does not open another one.
    // It also removes itself inside its own handler, while the touch is still being handed out.
    tap({50, 50});
    EXPECT_EQ(popupTouches, 1);
}

TEST_F(TouchTest, RemovedListenerGetsNothingMore) {
    TouchListener* bottom = listen(scene, "bottom", true, false);
    TouchListener* top = listen(scene, "top", true, false, 1);
    // Replaces the handler set by listen(). Top is asked first, so bottom is removed before its
    // turn in this same touch and never logs.
    top->onBegan = [&](const Touch&) {
        log.push_back("top");
        bottom->node()->removeTouchListener(bottom);
        return true;
    };
    // The listener goes away in the middle of its own touch; the onEnded set by listen() would
    // otherwise log "top ended" at the release.
    top->onMoved = [&](const Touch&) { top->remove(); };
    down({50, 50});
    move({55, 55});
    up({55, 55});
    EXPECT_EQ(log, (std::vector<std::string>{"top"}));
}

TEST_F(TouchTest, HiddenAncestorsAndClippedOffAreasTakeNoTouch) {
    auto hidden = scene->addChild(Node::create());
    listen(hidden, "under hidden", true, false);
    hidden->setVisible(false);

    auto clip = scene->addChild(ClipNode::create({50, 50}));
    clip->setPosition(200, 0);
    listen(clip, "clipped", true, false);  // 100 x 100, half of it outside the clip

    // The area is right, but the listener's parent is hidden; the same tap succeeds at the end,
    // once the parent is shown.
    tap({50, 50});
    tap({280, 80});  // on the listener's node, but outside the clip
    EXPECT_TRUE(log.empty());
    // The clip leaves 200..250 x 0..50 of the listener's 200..300 x 0..100, and this point lies in
    // both.
    tap({220, 20});
    EXPECT_EQ(log, (std::vector<std::string>{"clipped", "clipped ended"}));
    hidden->setVisible(true);
    log.clear();
    tap({50, 50});
    EXPECT_EQ(log.front(), "under hidden");
}

TEST_F(TouchTest, ModalLayerSwallowsEverythingBelowButNotItsOwnWidgets) {
    listen(scene, "page", true, false);
    auto panel = scene->addChild(Layer::create(), 10);
    panel->makeModal();
    // The button claims without swallowing, so it is the modal panel that keeps the first tap from
    // the page.
    listen(panel, "panel button", true, false);
    tap({50, 50});
    tap({500, 500});
    EXPECT_EQ(log, (std::vector<std::string>{"panel button", "panel button ended"}));
}

class MenuTest : public SceneTest {
  protected:
    void SetUp() override {
        SceneTest::SetUp();
        // The pictures have to be known before the item is created, because its touch area comes
        // from their size.
        renderer.addImage("ok.png", 100, 40);
        renderer.addImage("ok_down.png", 100, 40);
        holder = scene->addChild(Node::create());
        menu = holder->addChild(Menu::create());
        // item is read through this when the callback fires; at this point it has not been
        // assigned yet.
        item = menu->addChild(MenuItem::create("ok.png", "ok_down.png", {}, [this](Node* sender) {
            ++fired;
            EXPECT_EQ(sender, item);
        }));
        item->setPosition(200, 200);  // covers 150..250 x 180..220
        below = scene->addChild(Probe::make(nullptr, {1024, 660}), -1);
        // The comma counts the press and then answers true, so this node claims whatever reaches
        // it.
        below->addTouchListener(false)->onBegan = [this](const Touch&) { return ++belowTouches, true; };
    }
    Node* holder = nullptr;
    Menu* menu = nullptr;
    MenuItem* item = nullptr;
    Probe* below = nullptr;
    int fired = 0;
    int belowTouches = 0;
};

TEST_F(MenuTest, SwallowsAndFiresOnReleaseOverTheItem) {
    down({200, 200});
    EXPECT_EQ(fired, 0);
    EXPECT_TRUE(item->selected());
    EXPECT_TRUE(item->selectedImage()->visible());
    up({210, 205});
    EXPECT_EQ(fired, 1);
    EXPECT_FALSE(item->selected());
    EXPECT_EQ(belowTouches, 0);

    drag({200, 200}, {400, 400});  // released elsewhere: nothing
    EXPECT_EQ(fired, 1);
    tap({400, 400});  // outside the item: the menu lets it through
    // Only this tap counts: the drag began on the item, so its press was swallowed although
    // nothing fired.
    EXPECT_EQ(belowTouches, 1);
}

TEST_F(MenuTest, HitAreaFollowsScale) {
    tap({275, 200});
    EXPECT_EQ(fired, 0);
    item->setScale(2);  // now 100..300 x 160..240
    tap({275, 200});
    EXPECT_EQ(fired, 1);
    // Halving the holder halves the item's centre to (100, 100) as well as its size, so x = 275
    // now misses and x = 140 hits.
    holder->setScale(0.5f);  // an ancestor's scale counts too: 50..150 x 80..120
    tap({275, 200});
    tap({140, 100});
    EXPECT_EQ(fired, 2);
    item->setScale(0);  // squashed to nothing (a pop-up about to grow): it covers no point at all
    tap({600, 500});
    // This is the item's very centre. A scale of 0 cannot be inverted to bring a touch into the
    // item's own space, so even here there must be no hit.
    tap({100, 100});
    EXPECT_EQ(fired, 2);
}

TEST_F(MenuTest, InertWhenHiddenUnderAnAncestorOrDisabled) {
    holder->setVisible(false);
    tap({200, 200});
    holder->setVisible(true);
    item->setEnabled(false);
    tap({200, 200});
    EXPECT_EQ(fired, 0);
    // One press from the hidden case and one from the disabled case: an inert item swallows
    // nothing.
    EXPECT_EQ(belowTouches, 2);
    item->setEnabled(true);
    tap({200, 200});
    EXPECT_EQ(fired, 1);
}

}  // namespace
}  // namespace vorlan::testing
