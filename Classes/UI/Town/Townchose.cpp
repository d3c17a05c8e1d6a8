/*
 * Builds a modal list of towns over a dimmed screen and turns a touch on a name into travel. The
 * row count is read from GameData when the table asks for it, and fill() gives each row a label
 * with its own touch listener. A touch inside the label changes the layer first and then closes
 * the pop-up.
 */
#include "Classes/UI/Town/Townchose.h"

#include <array>

#include "Classes/Data/GameData.h"
#include "Classes/UI/Shell/MainScene.h"

using namespace vorlan;

namespace {
// At 40 a row, 180 shows four and a half rows; the rest are reached by scrolling.
constexpr Size kTableSize{300, 180};
constexpr Size kCellSize{300, 40};
// The list stands in the middle of the design width, as its panel does.
constexpr Vec2 kTableAt{362, 200};
constexpr float kNameSize = 24;

// Town n stands at index n - 1. Raising kNamedTowns without adding a name leaves a null pointer
// here, from which townname() cannot build a string.
const std::array<const char*, Townchose::kNamedTowns> kNames = {"银鸥港", "赤礁镇", "雾灯湾", "珊瑚岛",
                                                                "风帆城", "黑潮港", "月牙湾", "铁锚镇",
                                                                "鲸歌岛", "琥珀港", "潮声城", "北辰港"};
}  // namespace

LayoutTable<Townchose> Townchose::layout() {
    return {{"cb_close", &Townchose::cb_close}};
}

std::string Townchose::townname(int town) {
    if (town >= 1 && town <= kNamedTowns) return kNames[static_cast<std::size_t>(town - 1)];
    return {};  // a town past the named ones shows an empty label
}

void Townchose::onEnter() {
    // Entering the stage again must not add a second dimmer and table.
    if (table_) return;
    auto dim = LayerColor::create({0, 0, 0, kit::kDimAlpha}, Director::shared().visibleSize());
    dim->setAnchor({0, 0});
    dim->setPosition(toLocal({0, 0}));
    addChild(dim, -1);
    // The table gets only a raw pointer, so the page keeps the source in a member.
    source_ = std::make_unique<kit::ListSource>(
        kCellSize, [] { return GameData::getIns()->zhangjiejindu; },
        [this](TableViewCell& cell, int index) { fill(cell, index); });
    auto table = TableView::create(source_.get(), kTableSize);
    table->setFillOrder(FillOrder::TopDown);
    table->setPosition(kTableAt);
    table_ = addChild(table);
    table_->reloadData();
    kit::makeModal(*this);
}

void Townchose::fill(TableViewCell& cell, int index) {
    const int town = index + 1;
    auto label = Label::create(townname(town), "Arial", kNameSize);
    label->setAnchor({0, 0});
    Label* shown = cell.addChild(label);
    TouchListener* listener = shown->addTouchListener(true);
    listener->onBegan = [this, shown, town](const Touch& touch) {
        // The touch is tested in the label's own coordinates, so the test holds wherever the row
        // has scrolled; returning false leaves the touch unclaimed.
        const Vec2 at = shown->toLocal(touch.location);
        const Size size = shown->contentSize();
        if (at.x < 0 || at.y < 0 || at.x > size.width || at.y > size.height) return false;
        if (MainScene* main = MainScene::getIns()) main->changeLayer(LT_TOWN, town, true);
        close();
        return true;
    };
}

void Townchose::cb_close(Node*) {
    close();
}
