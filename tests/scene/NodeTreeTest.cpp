/*
 * Checks the rules of the node tree on a real scene: when children enter, in what order they are
 * drawn, how tags are looked up, who keeps a node alive, and how positions and window sizes are
 * converted. Tests of lifetime count destructions through Probe and step a frame where collection
 * is due. Those on geometry change the director's window or design size and compare with values
 * worked out by hand; SetUp() restores these settings for the next test.
 */
#include <vector>

#include "SceneFixture.h"

namespace vorlan::testing {
namespace {

class TreeTest : public SceneTest {};

// A node that adds a child from its own enter step and records the order of entering.
class Parent : public Node {
  public:
    explicit Parent(std::vector<std::string>* log) : log_(log) {}
    // The log entry before addChild() and the one after it enclose the child's own entry, so the
    // log shows whether the child entered within the call or later.
    void onEnter() override {
        log_->push_back("parent");
        auto child = makeNode<Recorder>(log_, "child");
        addChild(child);
        log_->push_back(child->running() ? "child running" : "child waiting");
    }
    class Recorder : public Node {
      public:
        Recorder(std::vector<std::string>* log, std::string name) : log_(log), name_(std::move(name)) {}
        void onEnter() override { log_->push_back(name_ + " entered"); }

      private:
        // Not owned: the test's log must outlive the nodes that write to it.
        std::vector<std::string>* log_;
        std::string name_;
    };

  private:
    std::vector<std::string>* log_;
};

TEST_F(TreeTest, ChildrenEnterAtOnceAlsoFromTheParentsOwnEnterStep) {
    std::vector<std::string> log;
    auto parent = makeNode<Parent>(&log);
    // Creating a node does not run its enter step; joining the running scene does.
    EXPECT_TRUE(log.empty());
    scene->addChild(parent);
    EXPECT_EQ(log, (std::vector<std::string>{"parent", "child entered", "child running"}));

    auto late = makeNode<Parent::Recorder>(&log, "late");
    parent->addChild(late);
    EXPECT_TRUE(late->running());
    EXPECT_EQ(log.back(), "late entered");
}

TEST_F(TreeTest, DrawingOrderFollowsZThenAdding) {
    renderer.addImage("parent.png", 10, 10);
    renderer.addImage("behind.png", 10, 10);
    renderer.addImage("first.png", 10, 10);
    renderer.addImage("second.png", 10, 10);
    renderer.addImage("top.png", 10, 10);
    auto parent = scene->addChild(Sprite::create("parent.png"));
    // Added in a mixed order on purpose: a negative z is drawn before the parent itself, and the
    // two children with z 0 keep the order in which they were added.
    parent->addChild(Sprite::create("top.png"), 5);
    parent->addChild(Sprite::create("first.png"));
    parent->addChild(Sprite::create("behind.png"), -1);
    parent->addChild(Sprite::create("second.png"));
    frame();
    std::vector<std::string> order;
    // Reduces a path to its file name. Without a slash, rfind() gives npos, and npos + 1 wraps to
    // 0, so the whole name is kept.
    for (const auto& d : renderer.lastFrame()) order.push_back(d.what.substr(d.what.rfind('/') + 1));
    EXPECT_EQ(order,
              (std::vector<std::string>{"behind.png", "parent.png", "first.png", "second.png", "top.png"}));
}

TEST_F(TreeTest, TagsDefaultToNoneAndLookupSeesDirectChildrenFirstMatch) {
    auto node = Node::create();
    EXPECT_NE(node->tag(), 0);
    EXPECT_EQ(node->tag(), kNoTag);
    auto first = node->addChild(Node::create(), 0, 7);
    node->addChild(Node::create(), 0, 7);
    auto untagged = node->addChild(Node::create());
    untagged->addChild(Node::create(), 0, 9);
    EXPECT_EQ(node->childByTag(7), first);
    // The untagged child must not answer to 0, which it would if 0 were the default tag.
    EXPECT_EQ(node->childByTag(0), nullptr);
    EXPECT_EQ(node->childByTag(9), nullptr);  // a grandchild is not seen
    EXPECT_TRUE(node->removeChildByTag(7));
    EXPECT_NE(node->childByTag(7), nullptr);  // the second one of the same tag
}

TEST_F(TreeTest, LayersAndMenusPlaceChildrenFromTheirLowerLeftAndLayersFillTheWindow) {
    auto layer = scene->addChild(Layer::create());
    EXPECT_EQ(layer->contentSize(), (Size{1024, 660}));
    auto menu = layer->addChild(Menu::create());
    auto child = menu->addChild(Node::create());
    child->setPosition(10, 20);
    // The equal coordinates show that neither the layer nor the menu shifts its children.
    EXPECT_EQ(child->toWorld({0, 0}), (Vec2{10, 20}));

    director().setDesignResolution({1024, 660}, Fit::FixedHeight);
    // With a fixed height the scale is 720 / 660 = 1.0909, so the width in view is 1280 / 1.0909 =
    // 1173.33.
    director().setWindowPixels({1280, 720});
    EXPECT_EQ(Layer::create()->contentSize().height, 660);
    EXPECT_NEAR(Layer::create()->contentSize().width, 1173.33f, 0.01f);
}

TEST_F(TreeTest, FitsShowAllWithBordersAndFixedHeightWithWiderView) {
    // The width allows a scale of 1 and the height 768 / 660 = 1.16; the smaller one wins, which
    // leaves 108 pixels of height, a border of 54 above and below.
    director().setWindowPixels({1024, 768});
    EXPECT_FLOAT_EQ(director().pixelScale(), 1.0f);
    EXPECT_EQ(director().visibleSize(), (Size{1024, 660}));
    // The design origin sits above the lower border; y grows upwards.
    Vec2 origin = director().windowToScene({0, 768 - 54});
    EXPECT_NEAR(origin.x, 0, 1e-3);
    EXPECT_NEAR(origin.y, 0, 1e-3);
    EXPECT_NEAR(director().windowToScene({0, 54}).y, 660, 1e-3);

    director().setDesignResolution({1024, 660}, Fit::FixedHeight);
    director().setWindowPixels({2048, 1320});
    EXPECT_FLOAT_EQ(director().pixelScale(), 2.0f);
    director().setWindowPixels({2340, 1080});
    // The scale is 1080 / 660 = 1.636, which makes the visible width 1430.
    EXPECT_NEAR(director().visibleSize().width, 2340.0f / (1080.0f / 660.0f), 1e-2);
}

TEST_F(TreeTest, NodeNeverAddedDiesAtTheEndOfTheFrame) {
    int destroyed = 0;
    // The temporary Ptr is gone at the end of this statement, yet the node lives on until the
    // frame ends. After frame() the pointer dangles and must not be followed.
    Node* loose = Probe::make(&destroyed).get();
    EXPECT_EQ(destroyed, 0);
    EXPECT_NE(loose, nullptr);
    frame();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(TreeTest, NodeCannotBeAddedBelowItself) {
    auto top = scene->addChild(Node::create());
    auto middle = top->addChild(Node::create());
    // Would close a loop, since top already holds middle; the call is refused and the tree stays
    // as it was.
    middle->addChild(top);
    EXPECT_EQ(top->parent(), scene.get());
    EXPECT_EQ(middle->children().size(), 0u);
    // The refusal counts as one fault, which TearDown() compares with this number; it can
    // therefore be set after the call.
    expectedFaults = 1;
}

TEST_F(TreeTest, HeldNodeOutlivesItsParentAndJoinsAnother) {
    int destroyed = 0;
    auto panel = scene->addChild(Node::create());
    // This hold is what separates the child's life from the panel's: the panel goes in the next
    // frame, while the child is merely detached and stopped.
    Ptr<Probe> held = panel->addChild(Probe::make(&destroyed));
    panel->removeFromParent();
    frame();
    EXPECT_EQ(destroyed, 0);
    EXPECT_EQ(held->parent(), nullptr);
    EXPECT_FALSE(held->running());
    auto other = scene->addChild(Node::create());
    other->addChild(held);
    EXPECT_TRUE(held->running());
    held.reset();
    frame();
    EXPECT_EQ(destroyed, 0);  // its new parent keeps it
    other->removeFromParent();
    frame();
    EXPECT_EQ(destroyed, 1);
}

TEST_F(TreeTest, ShutdownDestroysTheSceneSoOpenPanelsStillRunTheirDestructors) {
    int destroyed = 0;
    scene->addChild(Probe::make(&destroyed));
    // The fixture's own hold must go first, or the scene would survive the shutdown. TearDown()
    // repeats both steps, so they must also work a second time.
    scene.reset();
    director().shutdown();
    EXPECT_EQ(destroyed, 1);
    EXPECT_EQ(director().runningScene(), nullptr);
}

TEST_F(TreeTest, BoundingBoxAndConversionsFollowAnchorScaleAndRotation) {
    auto node = scene->addChild(Node::create());
    node->setContentSize({100, 50});
    node->setAnchor({0.5f, 0.5f});
    node->setPosition(200, 100);
    node->setScale(2);
    // Twice 100 x 50 centred on (200, 100) spans x from 100 to 300 and y from 50 to 150.
    Rect box = node->boundingBox();
    EXPECT_NEAR(box.minX(), 100, 1e-3);
    EXPECT_NEAR(box.minY(), 50, 1e-3);
    EXPECT_NEAR(box.size.width, 200, 1e-3);
    // The node's position is where its anchor lies, so it maps back to the middle of the unscaled
    // content, (50, 25).
    Vec2 local = node->toLocal({200, 100});
    EXPECT_NEAR(local.x, 50, 1e-3);
    EXPECT_NEAR(local.y, 25, 1e-3);
    node->setRotation(90);  // clockwise
    // The middle of the right edge lies 50 from the anchor, 100 after scaling; a clockwise quarter
    // turn points that straight down, from (200, 100) to (200, 0).
    Vec2 right = node->toWorld({100, 25});
    EXPECT_NEAR(right.x, 200, 1e-3);
    EXPECT_NEAR(right.y, 0, 1e-3);
}

}  // namespace
}  // namespace vorlan::testing
