/*
 * Writes small JSON layouts, atlases, fonts and skeletons, builds nodes from them and checks the
 * tree, the bound members and what reaches the test renderer. Layout tests go through
 * createLayout, which fills the members and handlers of Box from its table, and then tap the
 * buttons. The cache tests follow frames and pictures through loading, sharing and removal, and
 * the last test does the same for HTTP answers and their owner. Time moves only when a test calls
 * frame() or steps the director, and expectedFaults states how many faults a test provokes on
 * purpose.
 */
#include "SceneFixture.h"

namespace vorlan::testing {
namespace {

// A screen as the game writes one: members and handlers in one table.
class Box : public Layer {
  public:
    Label* lb_title = nullptr;
    Sprite* sp_bg = nullptr;
    Sprite* sp_wrong = nullptr;  // the layout has a label by this name
    Node* nd_missing = nullptr;
    MenuItem* mi_sure = nullptr;
    // Counts the calls of cb_sure, so a press that should do nothing can be told from one that was
    // handled.
    int sure = 0;
    Node* sender = nullptr;

    void cb_sure(Node* s) {
        ++sure;
        sender = s;
    }
    // Runs inside a touch on the box's own menu, so the box leaves the scene while a handler below
    // it is still at work.
    void cb_close(Node*) { removeFromParent(); }

    // Ties names in the layout to members and handlers. The type of a member pointer is also the
    // type the node must have: sp_wrong is declared as a Sprite but laid out as a Label, so it
    // stays null.
    static LayoutTable<Box> layout() {
        return {
            {"lb_title", &Box::lb_title},     {"sp_bg", &Box::sp_bg},     {"sp_wrong", &Box::sp_wrong},
            {"nd_missing", &Box::nd_missing}, {"mi_sure", &Box::mi_sure}, {"cb_sure", &Box::cb_sure},
            {"cb_close", &Box::cb_close},
        };
    }
};

// The root has four direct children, the menu being one. The buttons are 80 x 40 and stand 200
// apart across and 100 apart upwards, so a press at the position of one cannot hit another. Just
// the first has a name; the others are reached by place.
const char* kBox = R"({
  "type": "Layer", "class": "Box", "size": [400, 300], "position": [10, 20],
  "children": [
    {"type": "Sprite", "name": "sp_bg", "file": "bg.png", "position": [200, 150]},
    {"type": "Label", "name": "lb_title", "text": "提示", "fontSize": 24, "position": [200, 280], "color": [255, 220, 0]},
    {"type": "Label", "name": "sp_wrong", "text": "x"},
    {"type": "Menu", "children": [
      {"type": "MenuItem", "name": "mi_sure", "normal": "btn.png", "position": [100, 50], "handler": "cb_sure"},
      {"type": "MenuItem", "normal": "btn.png", "position": [300, 50], "handler": "cb_close"},
      {"type": "MenuItem", "normal": "btn.png", "position": [100, 150], "handler": "cb_unknown"},
      {"type": "MenuItem", "normal": "btn.png", "position": [300, 150], "handler": "cb_sure", "target": "owner"}
    ]}
  ]
})";

class LayoutTest : public SceneTest {
  protected:
    // The base goes first, since this override replaces it. The pictures and the layout must be in
    // place before a test calls createLayout.
    void SetUp() override {
        SceneTest::SetUp();
        renderer.addImage("bg.png", 400, 300);
        renderer.addImage("btn.png", 80, 40);
        write("ccb/Box.json", kBox);
    }
    // The box shifted by its position (10, 20).
    void press(Vec2 inBox) { tap(inBox + Vec2{10, 20}); }
};

TEST_F(LayoutTest, BindsMembersAndHandlersOfTheScreenClass) {
    auto box = scene->addChild(createLayout<Box>("Box"));
    ASSERT_NE(box->lb_title, nullptr);
    ASSERT_NE(box->sp_bg, nullptr);
    EXPECT_EQ(box->lb_title->text(), "提示");
    EXPECT_EQ(box->lb_title->color(), (Color3B{255, 220, 0}));
    EXPECT_EQ(box->position(), (Vec2{10, 20}));
    EXPECT_EQ(box->contentSize(), (Size{400, 300}));
    EXPECT_EQ(box->nd_missing, nullptr);  // not in the layout: quietly null
    EXPECT_EQ(simulate::findLabel(scene, "提示"), box->lb_title);
    EXPECT_EQ(simulate::findByName(scene, "mi_sure"), box->mi_sure);
    // The search passes over hidden labels, so the same text is no longer found although the label
    // is still in the tree.
    box->lb_title->setVisible(false);
    EXPECT_EQ(simulate::findLabel(scene, "提示"), nullptr);
    simulate::tap(Vec2{100, 50} + box->position());
    EXPECT_EQ(box->sure, 1);
    // This and the tap above both land at (110, 70) in the scene, so the count goes from 1 to 2.
    press({100, 50});
    EXPECT_EQ(box->sure, 2);
    EXPECT_EQ(box->sender, box->mi_sure);
    press({100, 150});  // an unknown handler does nothing
    press({300, 150});  // a handler aimed at another target does nothing
    EXPECT_EQ(box->sure, 2);
    press({300, 50});  // closes itself from its own menu
    frame();
    EXPECT_TRUE(scene->children().empty());
    expectedFaults = 1;  // sp_wrong, below
}

TEST_F(LayoutTest, MemberOfAnotherTypeIsNullAndLoggedOnceNamingThePlace) {
    std::vector<std::string> lines;
    // Keeps assertion lines only; other levels are dropped while this listener is in place.
    auto old = log::setListener([&](LogLevel level, const std::string& text) {
        if (level == LogLevel::Assertion) lines.push_back(text);
    });
    auto box = createLayout<Box>("Box");
    // The listener holds a reference to the local lines, so it has to be replaced before the test
    // returns.
    log::setListener(old);
    EXPECT_EQ(box->sp_wrong, nullptr);
    expectedFaults = 1;
    ASSERT_EQ(lines.size(), 1u);
    EXPECT_NE(lines[0].find("sp_wrong"), std::string::npos);
    // The place named is in this file, where the screen class is, which leads a reader to the
    // table with the wrong member.
    EXPECT_NE(lines[0].find("LayoutTest.cpp function:"), std::string::npos);
    EXPECT_NE(lines[0].find("line:"), std::string::npos);
}

TEST_F(LayoutTest, ParsedOnceAndBuiltAfreshForEachCall) {
    auto a = createLayout<Box>("Box");
    write("ccb/Box.json", "not json any more");  // a second read would fail: the parse is kept
    auto b = createLayout<Box>("Box");
    EXPECT_NE(a->lb_title, b->lb_title);
    a->lb_title->setText("一");
    EXPECT_EQ(b->lb_title->text(), "提示");
    // Letting go of one copy must not touch the other: the label of the first still has its own
    // text after the frame.
    b = nullptr;
    frame();
    EXPECT_EQ(a->lb_title->text(), "一");
    // A plain build binds nothing but still has the tree.
    auto plain = createLayout("Box");
    // The picture, the two labels and the menu; the buttons are children of the menu.
    EXPECT_EQ(plain->children().size(), 4u);
    // Each of the two Box builds reports sp_wrong again. The plain build has no table and so
    // nothing to mismatch.
    expectedFaults = 2;
}

TEST_F(LayoutTest, LayoutNeverAddedDiesAtTheEndOfTheFrame) {
    // No handle to the box outlives this line; the weak pointer watches it without keeping it
    // alive.
    std::weak_ptr<void> watch = createLayout<Box>("Box")->watch();
    EXPECT_FALSE(watch.expired());
    frame();
    EXPECT_TRUE(watch.expired());
    expectedFaults = 1;
}

TEST_F(LayoutTest, TakesEveryDocumentedKeyOfPicturesAndColourLayers) {
    write("ccb/Looks.json", R"({"type": "Layer", "children": [
        {"type": "Sprite", "file": "bg.png", "flipX": true, "flipY": true, "greyscale": true},
        {"type": "LayerColor", "color": [10, 20, 30]},
        {"type": "LayerColor", "color": [10, 20, 30, 128]}]})");
    auto looks = createLayout("Looks");
    ASSERT_EQ(looks->children().size(), 3u);
    auto* sprite = dynamic_cast<Sprite*>(looks->children()[0].get());
    ASSERT_NE(sprite, nullptr);
    EXPECT_TRUE(sprite->flipX());
    EXPECT_TRUE(sprite->flipY());
    EXPECT_TRUE(sprite->greyscale());
    EXPECT_EQ(looks->children()[1]->color(), (Color3B{10, 20, 30}));
    // A colour of three numbers leaves the layer opaque; a fourth number sets the opacity, here
    // 128.
    EXPECT_EQ(looks->children()[1]->opacity(), 255);
    EXPECT_EQ(looks->children()[2]->opacity(), 128);
}

using LayoutDeathTest = LayoutTest;

TEST_F(LayoutDeathTest, MissingOrMalformedLayoutEndsTheProgramNamingTheFile) {
    // In this style the child process starts the test program anew and runs this test from the
    // beginning, so it writes its own copies of the files before it reaches the statement that
    // should exit.
    GTEST_FLAG_SET(death_test_style, "threadsafe");
    write("ccb/Broken.json", R"({"type": "Layer", "children": [{"type": "Sprite", "position": "left"}]})");
    write("ccb/NotJson.json", "{\"type\": ");
    write("ccb/Strange.json", R"({"type": "Gizmo"})");
    EXPECT_EXIT(createLayout("Nowhere"), ::testing::ExitedWithCode(EXIT_FAILURE), "ccb/Nowhere.json");
    // The pattern asks for the file first and the offending key after it, both on the error
    // output. An ordinary exit with a failure code is required, so a crash would not pass.
    EXPECT_EXIT(createLayout("Broken"), ::testing::ExitedWithCode(EXIT_FAILURE), "ccb/Broken.json.*position");
    EXPECT_EXIT(createLayout("NotJson"), ::testing::ExitedWithCode(EXIT_FAILURE), "ccb/NotJson.json");
    EXPECT_EXIT(createLayout("Strange"), ::testing::ExitedWithCode(EXIT_FAILURE), "ccb/Strange.json.*Gizmo");
}

class CacheTest : public SceneTest {};

TEST_F(CacheTest, AtlasFramesByNameAndDamagedAtlasesDoNotCrash) {
    renderer.addImage("ui/item.png", 256, 256);
    // A frame is x, y, width and height. The entry with two numbers is left out while the rest of
    // the atlas stays usable.
    write("ui/item.atlas", R"({"picture": "item.png", "frames": {
        "goods_quality_1.png": [0, 0, 80, 80], "goods_quality_2.png": [80, 0, 80, 80], "bad.png": [1, 2]}})");
    EXPECT_TRUE(SpriteFrameCache::shared().addAtlas("ui/item.plist"));  // the older name finds ours
    auto frame = SpriteFrameCache::shared().find("goods_quality_2.png");
    ASSERT_NE(frame, nullptr);
    EXPECT_EQ(frame->rect, (PixelRect{80, 0, 80, 80}));
    EXPECT_FALSE(SpriteFrameCache::shared().has("bad.png"));
    auto sprite = scene->addChild(Sprite::createWithFrame("goods_quality_1.png"));
    EXPECT_EQ(sprite->contentSize(), (Size{80, 80}));

    // Neither frames of the wrong type nor text that is not JSON may throw; addAtlas answers
    // false.
    write("ui/broken.atlas", R"({"frames": 3})");
    write("ui/garbage.atlas", "[[[[");
    EXPECT_FALSE(SpriteFrameCache::shared().addAtlas("ui/broken.atlas"));
    EXPECT_FALSE(SpriteFrameCache::shared().addAtlas("ui/garbage.atlas"));
    EXPECT_FALSE(SpriteFrameCache::shared().addAtlas("ui/absent-atlas.atlas"));
    // Removal takes the older name as well, so callers can use the same name for both.
    SpriteFrameCache::shared().removeAtlas("ui/item.plist");
    EXPECT_FALSE(SpriteFrameCache::shared().has("goods_quality_1.png"));
    expectedFaults = 1;  // the absent one
}

// Two atlases may carry frames of one name (a figure's battle and town atlases): unloading one leaves the
// other's frame in place, and unloading both leaves none.
TEST_F(CacheTest, AFrameTwoAtlasesShareOutlivesEither) {
    renderer.addImage("battle/fig.png", 64, 64);
    renderer.addImage("town/fig.png", 64, 64);
    // The shared frame starts at x 0 in this atlas and at 16 in the town one, so its rectangle
    // tells which atlas an answer came from.
    write(
        "battle/fig.atlas",
        R"({"picture": "fig.png", "frames": {"fig_body.png": [0, 0, 8, 8], "fig_sword.png": [8, 0, 8, 8]}})");
    write("town/fig.atlas", R"({"picture": "fig.png", "frames": {"fig_body.png": [16, 0, 8, 8]}})");
    auto& cache = SpriteFrameCache::shared();
    ASSERT_TRUE(cache.addAtlas("battle/fig.plist"));
    ASSERT_TRUE(cache.addAtlas("town/fig.plist"));
    // The town atlas was added last and still holds the body, so x is 16. The sword was in the
    // battle atlas alone and goes with it.
    cache.removeAtlas("battle/fig.plist");
    ASSERT_TRUE(cache.has("fig_body.png"));
    EXPECT_EQ(cache.find("fig_body.png")->rect.x, 16);
    EXPECT_FALSE(cache.has("fig_sword.png"));
    // The same again with the roles swapped: now the town atlas goes and the battle frame at x 0
    // must remain.
    ASSERT_TRUE(cache.addAtlas("battle/fig.plist"));
    cache.removeAtlas("town/fig.plist");
    ASSERT_TRUE(cache.has("fig_body.png"));
    EXPECT_EQ(cache.find("fig_body.png")->rect.x, 0);
    cache.removeAtlas("battle/fig.plist");
    EXPECT_FALSE(cache.has("fig_body.png"));
}

TEST_F(CacheTest, UnusedPicturesCanBeDropped) {
    renderer.addImage("a.png", 4, 4);
    auto sprite = Sprite::create("a.png");
    EXPECT_EQ(renderer.texturesHeld(), 1);
    TextureCache::shared().removeUnused();
    EXPECT_EQ(renderer.texturesHeld(), 1);  // the sprite still shows it
    sprite = nullptr;
    // A node without a holder can live until the frame ends, and its picture counts as used until
    // then, so removeUnused comes after the frame.
    frame();
    TextureCache::shared().removeUnused();
    EXPECT_EQ(renderer.texturesHeld(), 0);
}

TEST_F(CacheTest, BitmapFontLabelPlacesGlyphs) {
    renderer.addImage("fight/Blood_number.png", 128, 32);
    // The first four numbers of a glyph are its rectangle in the picture, the fifth shifts it
    // sideways and the last is its advance.
    write("fight/Blood_number.fnt", R"({"picture": "Blood_number.png", "lineHeight": 30, "glyphs": {
        "1": [0, 0, 20, 30, 0, 0, 18], "2": [20, 0, 20, 30, 1, 0, 18]}})");
    auto label = scene->addChild(Label::createBitmap("121", "fight/Blood_number.fnt"));
    // Three advances of 18 make 54; the height is the line height.
    EXPECT_EQ(label->contentSize(), (Size{54, 30}));
    frame();
    auto glyphs = renderer.find(files::resourcePath("fight/Blood_number.png"));
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(glyphs[1].source, (PixelRect{20, 0, 20, 30}));
    // The second glyph starts after one advance of 18 and is shifted by its own offset of 1, hence
    // 19.
    EXPECT_NEAR(glyphs[1].target.x - glyphs[0].target.x, 19, 1e-3);
    auto missing = Label::createBitmap("1", "fight/none-such.fnt");
    // A font that cannot be read still gives a label, only an empty one, so callers need no null
    // check.
    EXPECT_EQ(missing->contentSize().width, 0);
    expectedFaults = 1;
}

TEST_F(CacheTest, SkeletonPlaysItsLoopOnTheSceneClock) {
    renderer.addImage("skeleton/loading.png", 64, 64);
    write("skeleton/loading.atlas", R"({"picture": "loading.png", "frames": {"ring.png": [0, 0, 64, 64]}})");
    // The ring turns from 0 to 360 degrees over the one second of the animation. Its bone hangs
    // below the root, 10 higher.
    write("skeleton/loading.json", R"({
        "bones": [{"name": "root"}, {"name": "ring", "parent": "root", "y": 10}],
        "slots": [{"bone": "ring", "frame": "ring.png"}],
        "animations": {"loading": {"duration": 1, "bones": {"ring": {"rotate": [[0, 0], [1, 360]]}}}}})");
    auto spinner = scene->addChild(SkeletonNode::create("skeleton/loading.json", "skeleton/loading.atlas"));
    ASSERT_TRUE(spinner->loaded());
    EXPECT_TRUE(spinner->setAnimation(0, "loading", true));
    // An unknown animation is refused and leaves the current one playing, as the rotation below
    // shows.
    EXPECT_FALSE(spinner->setAnimation(0, "dance", true));
    director().stepSeconds(0.25);
    // Bones become nested nodes: the root under the spinner, the ring under the root.
    Node* ring = spinner->children().at(0)->children().at(0);
    EXPECT_NEAR(ring->rotation(), 90, 1);
    EXPECT_EQ(ring->positionY(), 10);
    // The clock now stands at 1.25 seconds, which wraps to 0.25 and so to 90 degrees again.
    director().stepSeconds(1.0);
    EXPECT_NEAR(ring->rotation(), 90, 1);  // looped
    frame();
    EXPECT_EQ(renderer.find(files::resourcePath("skeleton/loading.png")).size(), 1u);
    auto none = SkeletonNode::create("skeleton/absent.json", "skeleton/absent.atlas");
    EXPECT_FALSE(none->loaded());
    // A damaged track keys nothing; reading it must not throw.
    write("skeleton/odd.json", R"({"bones": [{"name": "root"}],
        "animations": {"spin": {"duration": 1, "bones": {"root": 5}}}})");
    auto odd = SkeletonNode::create("skeleton/odd.json", "skeleton/loading.atlas");
    EXPECT_TRUE(odd->loaded());
    EXPECT_TRUE(odd->setAnimation(0, "spin", true));
    expectedFaults = 2;
}

class HostTest : public SceneTest {};

TEST_F(HostTest, HttpAnswersOnTheMainThreadInALaterFrameAndOnlyToALivingOwner) {
    // The answer repeats the address as its body, so the text received shows which request it
    // belongs to.
    platform.answer = [](const HttpRequest& r) {
        HttpResponse a;
        a.outcome = HttpOutcome::Answered;
        a.status = 200;
        a.body = r.url;
        return a;
    };
    auto page = scene->addChild(Node::create());
    std::string got;
    httpGet(page, {"http://time.local/now", {"apikey:x"}}, [&](const HttpResponse& r) { got = r.body; });
    // The callback must not run inside httpGet, so a caller can finish its own work before the
    // answer comes.
    EXPECT_TRUE(got.empty());
    frame();
    EXPECT_EQ(got, "http://time.local/now");

    // The page closes from its own button before the answer comes: the answer finds no one.
    int late = 0;
    // The page needs an area for the tap at (50, 50) to fall into.
    page->setContentSize({100, 100});
    page->addTouchListener(true)->onBegan = [page](const Touch&) {
        page->removeFromParent();
        return true;
    };
    httpGet(page, {"http://time.local/again", {}}, [&](const HttpResponse&) { ++late; });
    tap({50, 50});
    frame(2);
    EXPECT_EQ(late, 0);
    // With nothing left waiting, the count of 0 means the answer was dropped, not that it is still
    // to come.
    EXPECT_EQ(platform.pendingHttp(), 0);
}

}  // namespace
}  // namespace vorlan::testing
