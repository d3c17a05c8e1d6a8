/*
 * Builds sprites, labels, bars and edit boxes in a scene and checks what reaches a recording
 * renderer that needs no screen. The usual path is to set a widget up, run frame() so that the
 * scene is drawn, and then look the draws up with renderer.find(), by full resource path for
 * pictures and by the line itself for text. Scene coordinates have y going up and recorded targets
 * have y going down from the top of a stage 660 high, hence the many 660 - y sums. The edit box
 * tests instead feed touches and keys through the director and watch the text and the delegate.
 */
#include "SceneFixture.h"

namespace vorlan::testing {
namespace {

class WidgetTest : public SceneTest {};

TEST_F(WidgetTest, SpriteCarriesTintOpacityFlipAndGreyscaleToTheRenderer) {
    renderer.addImage("hero.png", 40, 80);
    auto parent = scene->addChild(Node::create());
    parent->setOpacity(128);
    auto sprite = parent->addChild(Sprite::create("hero.png"));
    sprite->setPosition(100, 100);
    sprite->setColor({255, 0, 0});
    // The sprite itself is fully opaque, so the 128 recorded below can come only from its parent.
    sprite->setOpacity(255);
    sprite->setFlipX(true);
    sprite->setGreyscale(true);
    frame();
    auto drawn = renderer.find(files::resourcePath("hero.png"));
    ASSERT_EQ(drawn.size(), 1u);
    EXPECT_EQ(drawn[0].tint, (Color3B{255, 0, 0}));
    EXPECT_EQ(drawn[0].opacity, 128);  // the parent's opacity passes down
    EXPECT_TRUE(drawn[0].flipX);
    EXPECT_TRUE(drawn[0].greyscale);
    // Centred on its position, y up in the scene and down on the window.
    EXPECT_EQ(drawn[0].target, (PixelRect{80, 660 - 140, 40, 80}));
}

TEST_F(WidgetTest, NegativeScaleMirrorsAndRotationTurnsClockwise) {
    renderer.addImage("arrow.png", 20, 10);
    auto sprite = scene->addChild(Sprite::create("arrow.png"));
    sprite->setPosition(100, 100);
    sprite->setScaleX(-1);
    frame();
    auto d = renderer.find(files::resourcePath("arrow.png")).at(0);
    EXPECT_NE(d.flipX, d.flipY);                                  // mirrored one way or the other...
    // Mirroring across equals mirroring up-down plus a half turn, so the renderer may be given
    // either form; fabs accepts the half turn as 180 or -180.
    EXPECT_NEAR(std::fabs(d.rotation), d.flipY ? 180 : 0, 1e-3);  // ...and shown the right way up
    sprite->setScaleX(1);
    sprite->setRotation(90);
    frame();
    d = renderer.find(files::resourcePath("arrow.png")).at(0);
    EXPECT_NEAR(d.rotation, 90, 1e-3);
}

TEST_F(WidgetTest, MissingPictureIsLoggedOnceByNameAndDetectable) {
    std::vector<std::string> lines;
    auto old = log::setListener([&](LogLevel level, const std::string& text) {
        if (level == LogLevel::MissingResource) lines.push_back(text);
    });
    // A missing name is reported once, so a and b share one line. Using these names in another
    // test could leave this one without its report.
    auto a = Sprite::create("nowhere/gone-once.png");
    auto b = Sprite::create("nowhere/gone-once.png");
    auto c = Sprite::createWithFrame("no_such_frame_once.png");
    // Put back before the test ends, because the temporary listener writes to the local vector.
    log::setListener(old);
    EXPECT_FALSE(a->hasPicture());
    EXPECT_FALSE(c->hasPicture());
    EXPECT_EQ(a->contentSize(), (Size{0, 0}));
    EXPECT_EQ(lines, (std::vector<std::string>{"nowhere/gone-once.png", "no_such_frame_once.png"}));
    scene->addChild(a);
    frame();  // draws nothing, and does not crash
    EXPECT_TRUE(renderer.lastFrame().empty());
    expectedFaults = 2;
}

TEST_F(WidgetTest, LabelWrapsBetweenCharactersAndAligns) {
    // The headless font: a Chinese character is as wide as the size, an ASCII one half of it.
    auto label = Label::create("海盗船长来了ab", "Arial", 20, {60, 0});
    // At size 20 a width of 60 holds three Chinese characters. The second line is then full, so
    // "ab" moves to a third, and three lines of 25 make the height of 75.
    EXPECT_EQ(label->lines(), (std::vector<std::string>{"海盗船", "长来了", "ab"}));
    EXPECT_EQ(label->contentSize(), (Size{60, 75}));
    label->setText("第一行\n二");
    EXPECT_EQ(label->lines(), (std::vector<std::string>{"第一行", "二"}));

    auto centred =
        scene->addChild(Label::create("港", "Arial", 20, {100, 50}, HAlign::Center, VAlign::Center));
    centred->setAnchor({0, 0});
    frame();
    auto d = renderer.find("港").at(0);
    // One character 20 wide in a box of 100 leaves 40 on each side. Downwards, the box starts at
    // 660 - 50 = 610 and the 25-high line sits 12.5 below that, at 622.5.
    EXPECT_NEAR(d.target.x, 40, 1e-3);
    EXPECT_NEAR(d.target.y, 660 - 50 + (50 - 25) / 2.0f, 1e-3);
}

TEST_F(WidgetTest, UnchangedTextIsNotRasterisedAgain) {
    auto label = scene->addChild(Label::create("金币 100", "Arial", 20));
    frame();
    EXPECT_EQ(renderer.rasterized(), 1);
    frame(10);
    label->setText("金币 100");
    label->setPosition(300, 300);
    label->setColor({0, 255, 0});
    frame();
    // Position and colour are applied when drawing, and setting the same text again changes
    // nothing, so the first raster still serves.
    EXPECT_EQ(renderer.rasterized(), 1);
    // A new label with the same line (a rebuilt table row) finds it too.
    label->removeFromParent();
    // A frame without the label: its raster has to survive going unused for the new label to find
    // it.
    frame();
    scene->addChild(Label::create("金币 100", "Arial", 20));
    frame();
    EXPECT_EQ(renderer.rasterized(), 1);
    // A new text, or a new size on the window, is rasterised.
    scene->addChild(Label::create("金币 200", "Arial", 20));
    frame();
    EXPECT_EQ(renderer.rasterized(), 2);
    director().setWindowPixels({2048, 1320});
    frame();
    // The window is now twice 1024 x 660, so both texts on show are rasterised again at the new
    // size: 2 + 2 = 4.
    EXPECT_EQ(renderer.rasterized(), 4);
    auto sharp = renderer.find("金币 200").at(0);
    EXPECT_NEAR(sharp.target.h, sharp.source.h, 1e-3);  // drawn pixel for pixel
}

TEST_F(WidgetTest, LabelShadowDrawsBehindInItsColour) {
    auto label = scene->addChild(Label::create("提示", "Arial", 18));
    label->setColor({0, 255, 0});
    label->enableShadow({0, 0, 0}, {2, -2});
    frame();
    auto lines = renderer.find("提示");
    ASSERT_EQ(lines.size(), 2u);
    // The shadow is recorded first, which puts it behind the text.
    EXPECT_EQ(lines[0].tint, (Color3B{0, 0, 0}));
    EXPECT_EQ(lines[1].tint, (Color3B{0, 255, 0}));
    EXPECT_NEAR(lines[0].target.x - lines[1].target.x, 2, 1e-3);
    // The offset of -2 points down in the scene, which is +2 on the window.
    EXPECT_NEAR(lines[0].target.y - lines[1].target.y, 2, 1e-3);
}

TEST_F(WidgetTest, BarShowsItsShareFromTheMidpoint) {
    renderer.addImage("hp.png", 200, 20);
    auto bar = scene->addChild(ProgressBar::create("hp.png"));
    bar->setAnchor({0, 0});
    bar->setMidpoint({0, 0});
    // Only the width follows the percentage; the height stays whole.
    bar->setChangeRate({1, 0});
    bar->setPercentage(25);
    frame();
    auto d = renderer.find(files::resourcePath("hp.png")).at(0);
    // 25% of 200 is 50. The source is cut along with the target, so the picture is cropped, not
    // squeezed.
    EXPECT_EQ(d.source, (PixelRect{0, 0, 50, 20}));
    EXPECT_EQ(d.target, (PixelRect{0, 640, 50, 20}));
    bar->setPercentage(0);
    frame();
    EXPECT_TRUE(renderer.lastFrame().empty());
    bar->setPercentage(150);
    EXPECT_EQ(bar->percentage(), 100);
}

TEST_F(WidgetTest, NineSliceKeepsItsCorners) {
    renderer.addImage("panel.png", 30, 30);
    auto panel = scene->addChild(Scale9Sprite::create("panel.png", 10));
    panel->setContentSize({300, 100});
    panel->setAnchor({0, 0});
    frame();
    auto parts = renderer.find(files::resourcePath("panel.png"));
    ASSERT_EQ(parts.size(), 9u);
    // Parts come row by row from the top, so 0 is the top left and 4 the middle. The panel's top
    // is at 660 - 100 = 560.
    EXPECT_EQ(parts[0].target, (PixelRect{0, 560, 10, 10}));    // top left corner, unstretched
    // Borders of 10 on each side leave 300 - 20 = 280 by 100 - 20 = 80.
    EXPECT_EQ(parts[4].target, (PixelRect{10, 570, 280, 80}));  // the middle, stretched
}

class EditTest : public SceneTest, public EditBoxDelegate {
  protected:
    // Logs the text each time editing finishes, whether by the return key, a tap elsewhere or the
    // box leaving the stage.
    void editingReturned(EditBox& box) override { returned.push_back(box.text()); }
    std::vector<std::string> returned;
};

TEST_F(EditTest, CountsCharactersTakesInputMethodTextAndReturnsOnEnterOrAClickElsewhere) {
    auto box = scene->addChild(EditBox::create({200, 40}));
    box->setPosition(300, 300);
    box->setMaxLength(6);
    box->setDelegate(this);
    tap({300, 300});
    ASSERT_TRUE(box->editing());
    EXPECT_TRUE(platform.textInputOn);
    director().textComposing("hai");
    // Text still being composed in the input method is not part of the box's text until
    // textInput() delivers it.
    EXPECT_EQ(box->text(), "");
    director().textInput("海盗王");
    director().textInput("杰克船长");  // only three more characters fit
    // The limit of 6 counts characters, not UTF-8 bytes, of which each of these takes three; the
    // fourth new character is dropped.
    EXPECT_EQ(box->text(), "海盗王杰克船");
    director().keyBackspace();
    // Backspace likewise takes off a whole character, not its last byte.
    EXPECT_EQ(box->text(), "海盗王杰克");
    director().keyReturn();
    EXPECT_FALSE(box->editing());
    EXPECT_FALSE(platform.textInputOn);
    EXPECT_EQ(returned, (std::vector<std::string>{"海盗王杰克"}));

    tap({300, 300});
    director().textInput("a");
    tap({800, 100});  // elsewhere
    EXPECT_FALSE(box->editing());
    // Editing resumed with the old text kept, and the "a" filled the sixth and last place.
    EXPECT_EQ(returned.back(), "海盗王杰克a");
    // Leaving the stage while editing ends the editing too.
    tap({300, 300});
    box->removeFromParent();
    EXPECT_EQ(returned.size(), 3u);
    // The director must let go of the box as it leaves, or later keys would still be sent to it.
    EXPECT_EQ(director().editing(), nullptr);
}

}  // namespace
}  // namespace vorlan::testing
