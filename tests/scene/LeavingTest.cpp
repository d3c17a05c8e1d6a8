/*
 * Checks what happens when a node is removed from the tree while code is still running on its
 * behalf. The parameterized part builds a chain of three counting nodes, sets off one kind of
 * callback and lets leave() remove the node or its grandparent from within. The callback records
 * what it saw in `seen`, and the test body compares that and the `destroyed` counter once the
 * dispatch has returned. The later tests cover the silence of a removed node, the end of its
 * observations, and destructors that drop further nodes.
 */
#include "SceneFixture.h"

namespace vorlan::testing {
namespace {

// Every kind of callback that a screen's code runs in.
enum class Callback { Touch, Menu, Table, Update, Action, Notification };
// Whom the callback removes: its own node or that node's grandparent.
enum class Whom { Itself, Ancestor };

struct Case {
    Callback callback;
    Whom whom;
};

// Builds the readable suffix of a test's name, for example {Menu, Ancestor} gives
// "MenuRemovesAnAncestor".
std::string name(const ::testing::TestParamInfo<Case>& info) {
    // Indexed by the enumerator's value, so the order must match Callback; a new enumerator needs
    // its word at the same place.
    static const char* kinds[] = {"Touch", "Menu", "Table", "Update", "Action", "Notification"};
    return std::string(kinds[static_cast<int>(info.param.callback)]) +
           (info.param.whom == Whom::Itself ? "RemovesItself" : "RemovesAnAncestor");
}

// A table that counts its destruction like the probes.
class CountedTable : public TableView {
  public:
    CountedTable(TableSource* source, Size size, int* destroyed)
        : TableView(source, size), destroyed_(destroyed) {}
    ~CountedTable() override { ++*destroyed_; }

  private:
    int* destroyed_;
};

// The fixture is also the table's source, so the Table case reaches leave() through cellTouched()
// while the other cases call it from a lambda.
class LeavingTest : public SceneTest, public ::testing::WithParamInterface<Case>, public TableSource {
  protected:
    // The grandparent, the parent and the node whose callback runs; each counts into `destroyed`.
    void build() {
        grand = scene->addChild(Probe::make(&destroyed, {400, 400}));
        parent = grand->addChild(Probe::make(&destroyed, {400, 400}));
    }

    // What every callback does: removes, then checks that it was detached at once and is not yet destroyed.
    void leave(Node* self) {
        Node* gone = GetParam().whom == Whom::Itself ? self : grand;
        gone->removeFromParent();
        // For an ancestor, the last condition shows that stopping reaches down to the node whose
        // callback is running, not just to the node that was removed.
        seen.detached = gone->parent() == nullptr && !gone->running() && !self->running();
        // The counter is read inside the callback, so a node destroyed right in removeFromParent()
        // would already show here.
        seen.alive = destroyed == 0;
        self->setTag(42);  // still safe to touch its own node
        ++seen.calls;
    }

    // Removing the node itself ends one counted object; removing the grandparent ends three:
    // grand, parent and the node. A menu and its item do not count.
    int expectedDestroyed() const { return GetParam().whom == Whom::Itself ? 1 : 3; }

    int cellCount(TableView&) override { return 3; }
    Size cellSize(TableView&) override { return {400, 100}; }
    TableViewCell* cellAt(TableView& table, int) override { return table.freshCell(); }
    void cellTouched(TableView& table, TableViewCell&) override { leave(&table); }

    struct Seen {
        bool detached = false;
        bool alive = false;
        int calls = 0;
    } seen;
    int destroyed = 0;
    // Plain pointers that keep nothing alive: in the Ancestor cases both dangle once the dispatch
    // has ended, so the final checks read counters and flags instead.
    Probe* grand = nullptr;
    Probe* parent = nullptr;
    Observation observation;
};

TEST_P(LeavingTest, CallbackRemovesANodeThatDiesOnlyWhenTheDispatchIsOver) {
    build();
    Callback kind = GetParam().callback;
    switch (kind) {
        case Callback::Touch: {
            auto node = parent->addChild(Probe::make(&destroyed));
            node->addTouchListener(true)->onBegan = [this, node](const Touch&) {
                leave(node);
                return true;
            };
            // No frame() follows, so the removed nodes must be destroyed by the time the tap
            // returns.
            tap({50, 50});
            break;
        }
        case Callback::Menu: {
            renderer.addImage("button.png", 100, 100);
            // The menu stands in for the node: a Probe holds it so the count includes it.
            auto holder = parent->addChild(Probe::make(&destroyed));
            auto menu = holder->addChild(Menu::create());
            auto item = menu->addChild(MenuItem::create("button.png"));
            item->setPosition(50, 50);
            // Passes the holder and not the item, because the holder is the object that is
            // counted; the menu and the item whose handler is running go with it.
            item->setHandler([this, holder](Node*) { leave(holder); });
            tap({50, 50});
            break;
        }
        case Callback::Table: {
            auto table = parent->addChild(makeNode<CountedTable>(this, Size{400, 300}, &destroyed));
            table->reloadData();
            // Three rows of 100 fill the 300 high view with row 0 on top, so y = 250 falls in row
            // 0, which covers 200 to 300.
            tap({50, 250});
            break;
        }
        case Callback::Update: {
            auto node = parent->addChild(Probe::make(&destroyed));
            // An interval of 0 calls on each frame, so the single frame below gives exactly one
            // call.
            node->schedule([this, node](float) { leave(node); }, 0, "tick");
            frame();
            break;
        }
        case Callback::Action: {
            auto node = parent->addChild(Probe::make(&destroyed));
            // The move after the call leaves the sequence unfinished when the node goes, so the
            // removal happens in the middle of a running action. The single frame has to outlast
            // the 0.01 delay for the call to be reached.
            node->runAction(act::sequence(act::delay(0.01f), act::call([this, node] { leave(node); }),
                                          act::moveBy(1, {10, 0})));
            frame();
            break;
        }
        case Callback::Notification: {
            auto node = parent->addChild(Probe::make(&destroyed));
            observation = Notifications::shared().observe("leave-test", node,
                                                          [this, node](const std::any&) { leave(node); });
            // Posting from a scheduled call puts the notification inside a frame, so the removal
            // happens during both the post and the scheduler's work.
            scene->scheduleOnce([] { Notifications::shared().post("leave-test"); }, 0);
            frame();
            observation.reset();
            break;
        }
    }
    // A count of 0 would mean that the callback was not reached, and 2 that it ran again after the
    // removal.
    EXPECT_EQ(seen.calls, 1);
    EXPECT_TRUE(seen.detached);
    EXPECT_TRUE(seen.alive);
    EXPECT_EQ(destroyed, expectedDestroyed());
}

// Six callbacks times two targets are listed by hand, so a new Callback value is not tested until
// its two cases are added here.
INSTANTIATE_TEST_SUITE_P(
    EachCallback, LeavingTest,
    ::testing::Values(Case{Callback::Touch, Whom::Itself}, Case{Callback::Touch, Whom::Ancestor},
                      Case{Callback::Menu, Whom::Itself}, Case{Callback::Menu, Whom::Ancestor},
                      Case{Callback::Table, Whom::Itself}, Case{Callback::Table, Whom::Ancestor},
                      Case{Callback::Update, Whom::Itself}, Case{Callback::Update, Whom::Ancestor},
                      Case{Callback::Action, Whom::Itself}, Case{Callback::Action, Whom::Ancestor},
                      Case{Callback::Notification, Whom::Itself},
                      Case{Callback::Notification, Whom::Ancestor}),
    name);

class DyingTest : public SceneTest {};

// A removed node's calls, actions and listeners fall silent at once, even before it is destroyed.
TEST_F(DyingTest, RemovedNodeGetsNoMoreCallsActionsOrTouches) {
    int updates = 0, touches = 0;
    // Holding a Ptr keeps the node alive after its removal, so the silence checked below comes
    // from being detached and not from being destroyed.
    Ptr<Node> node = scene->addChild(Probe::make(nullptr));
    node->schedule([&](float) { ++updates; }, 0, "count");
    node->runAction(act::moveBy(1, {100, 0}));
    node->addTouchListener(false)->onBegan = [&](const Touch&) { return ++touches, true; };
    frame();
    EXPECT_EQ(updates, 1);
    node->removeFromParent();
    // Taken after one frame of the move, so that both a standstill while detached and further
    // movement afterwards can be measured against it.
    float x = node->positionX();
    frame(3);
    tap({50, 50});
    EXPECT_EQ(updates, 1);
    EXPECT_EQ(touches, 0);
    EXPECT_EQ(node->positionX(), x);
    // Given a parent again, it carries on.
    scene->addChild(node);
    frame();
    EXPECT_EQ(updates, 2);
    EXPECT_GT(node->positionX(), x);
}

TEST_F(DyingTest, NodeObservationsEndWithTheNodeAndCountOncePerName) {
    int heard = 0;
    auto node = scene->addChild(Node::create());
    node->observe("dying-test", [&](const std::any&) { ++heard; });
    node->observe("dying-test", [&](const std::any&) { heard += 10; });  // replaces the first
    Notifications::shared().post("dying-test");
    // Had both observers stayed, the sum would be 11; had the first one won, it would be 1.
    EXPECT_EQ(heard, 10);
    EXPECT_EQ(Notifications::shared().observerCount("dying-test"), 1);
    node->removeFromParent();
    // Removal alone does not destroy the node; the frame collects it, and its observation goes
    // with it.
    frame();
    Notifications::shared().post("dying-test");
    EXPECT_EQ(heard, 10);
    EXPECT_EQ(Notifications::shared().observerCount("dying-test"), 0);
}

// A destructor that saves may remove and drop other nodes; they die in the same collection.
TEST_F(DyingTest, DestructorsThatDropFurtherNodesAreCollectedInTheSameFrame) {
    int destroyed = 0;
    struct Saver : Node {
        explicit Saver(Ptr<Node> other) : other_(std::move(other)) {}
        // The body runs before `other_` is released, so `other` first loses its parent and then
        // this hold, all while the Saver is being collected.
        ~Saver() override { other_->removeFromParent(); }
        Ptr<Node> other_;
    };
    auto other = scene->addChild(Probe::make(&destroyed));
    scene->addChild(makeNode<Saver>(other))->removeFromParent();
    other = nullptr;
    frame();
    EXPECT_EQ(destroyed, 1);
    // Nothing may be left waiting for a later frame.
    EXPECT_EQ(director().buriedCount(), 0);
}

}  // namespace
}  // namespace vorlan::testing
