// The right-hand side of the strengthening panel: one item's name, level, picture or value lines and the
// price of its next level, one view per kind of item.
#include <algorithm>
#include <cstdio>
#include <string>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Items/BaowuObj.h"
#include "Classes/Data/Items/DT_Item.h"
#include "Classes/Data/Items/EMGuoshiObj.h"
#include "Classes/Data/Items/EquipObj.h"
#include "Classes/Data/Items/ShizhuangObj.h"
#include "Classes/Data/Items/YuansuObj.h"
#include "Classes/UI/Items/UIqianghua.h"
#include "Classes/UI/Widgets/IconItem.h"
#include "Classes/UI/Widgets/Kit.h"

using namespace vorlan;

namespace {

using kit::format;
using kit::setShown;
using kit::setText;

// kYellow colours the names in the treasure and costume views, and both names and values in the
// element and fruit views. kWhite is the gilding header's colour and that of a price the hero can
// pay.
constexpr Color3B kYellow{255, 255, 0};
constexpr Color3B kWhite{255, 255, 255};
// Where the item's picture stands.
constexpr Vec2 kPictureAt{600, 300};
// The treasure view: two columns of name and value, lines 20 apart from kTreasureTopY down.
constexpr float kTreasureNameX[2] = {500, 630}, kTreasureValueX[2] = {610, 720};
// The treasure view can draw seven lines, so at most four rows: y 220, 200, 180 and 160.
constexpr int kTreasureTopY = 220, kLineStep = 20, kLineSize = 18;
// The element and fruit views: long names at kListNameX, values ending at kListValueX, from kListTopY.
constexpr float kListNameX = 470, kListValueX = 720;
constexpr int kListTopY = 365;
// The description wraps at kDescriptionWidth in a box kDescriptionHeight high, its text from the top.
constexpr float kDescriptionWidth = 260, kDescriptionHeight = 800;
constexpr int kDescriptionSize = 16;
// The gilding view's star beside the level, and its header.
constexpr Vec2 kStarOffset{50, 0};
constexpr Vec2 kGildingHeaderAt{550, 230};
constexpr int kGildingHeaderSize = 20;
// The costume view: lines drawn upward from kCostumeStartY in a holder at kCostumeAt.
constexpr Vec2 kCostumeAt{480, 140};
constexpr int kCostumeStartY = 10, kCostumeSize = 18;
// The line drawers' columns.
constexpr float kLineNameX = 20, kLineValueX = 110, kRightColumn = 120;
// Divisors that turn stored whole numbers into the fractions on show: a ratio of 2500 is drawn as
// 0.250, a stat of 150 as 1.5.
constexpr float kRatioUnit = 10000, kStatUnit = 100;

// These four decide the colour of the price text. The texts of those views spell their amounts
// out, so a changed price needs its text changed by hand as well.
constexpr int kPriceGilding = EquipObj::kDujinPrice;
constexpr int kPriceTreasure = BaowuObj::kLevelPrice;
constexpr int kPriceCostume = UIqianghua::kCostumePrice;
constexpr int kPriceLevel = YuansuObj::kLevelPrice;

// The anchor decides which way the text grows: {0, 0} starts it at the given point, {1, 0} ends it
// there, which lines up a column of values on its right edge. The parent takes the label, and the
// returned pointer does not own it.
Label* addLabel(Node& parent, const std::string& text, const char* font, int size, Color3B colour, Vec2 at,
                Vec2 anchor) {
    auto label = Label::create(text, font, static_cast<float>(size));
    label->setColor(colour);
    label->setAnchor(anchor);
    label->setPosition(at);
    return parent.addChild(label);
}

// One of the equipment views' attribute lines: its prefix and the piece's values of that attribute.
struct EquipLine {
    // In kHpLine this is a whole format with its own %d. In kEquipLines it is plain text that
    // showEquipLines prints through %s, so a %d there would show up literally.
    const char* prefix;
    // The three getters are the value shown in the ordinary view, the gain shown beside it as
    // "+n", and the value the gilding view shows instead.
    int (EquipObj::*base)() const;
    int (EquipObj::*growth)() const;
    int (EquipObj::*gilding)() const;
};
constexpr EquipLine kHpLine{"生命: %d", &EquipObj::getbaseHp, &EquipObj::getupHp, &EquipObj::getdjHp};
// The order is a priority: showEquipLines stops at the first value that is not zero. A piece with
// both physical attack and magic defence shows its physical attack.
constexpr EquipLine kEquipLines[] = {
    {"物理攻击: ", &EquipObj::getbasePhyAtt, &EquipObj::getupPhyAtt, &EquipObj::getdjPhyAtt},
    {"必杀攻击: ", &EquipObj::getbaseKilAtt, &EquipObj::getupKilAtt, &EquipObj::getdjKilAtt},
    {"魔法攻击: ", &EquipObj::getbaseMagAtt, &EquipObj::getupMagAtt, &EquipObj::getdjMagAtt},
    {"物理防御: ", &EquipObj::getbasePhyDef, &EquipObj::getupPhyDef, &EquipObj::getdjPhyDef},
    {"必杀防御: ", &EquipObj::getbaseKilDef, &EquipObj::getupKilDef, &EquipObj::getdjKilDef},
    {"魔法防御: ", &EquipObj::getbaseMagDef, &EquipObj::getupMagDef, &EquipObj::getdjMagDef},
};

// The treasure view's values in drawing order.
struct TreasureLine {
    const char* name;
    int (BaowuObj::*value)() const;
};
// The order also fixes the places, since lines fill the left column, then the right, then the next
// row down. Zero values are skipped and leave no gap.
constexpr TreasureLine kTreasureLines[] = {
    {"魔防", &BaowuObj::getMagDef}, {"魔攻", &BaowuObj::getMagAtt}, {"必防", &BaowuObj::getKilDef},
    {"必攻", &BaowuObj::getKilAtt}, {"物防", &BaowuObj::getPhyDef}, {"物攻", &BaowuObj::getPhyAtt},
    {"生命", &BaowuObj::getHp},
};

// A name and a value text, in the line drawers' colours and columns.
void addLine(const std::string& name, const std::string& value, int size, int& y, bool right, bool advance,
             Node* parent) {
    // Without a parent nothing is drawn and y stays where it was.
    if (!parent) return;
    const float offset = right ? kRightColumn : 0;
    const float at = static_cast<float>(y);
    // The name starts at x 20 or, on the right, 140; the value ends at 110 or 230.
    addLabel(*parent, name, "Arial", size, kYellow, {kLineNameX + offset, at}, {0, 0});
    addLabel(*parent, value, "Arial", size, kit::kGreen, {kLineValueX + offset, at}, {1, 0});
    // y belongs to the caller and moves up for the next row: size 18 adds 20, the same as
    // kLineStep. With advance false it stays, so that the next call can fill the other half of the
    // same row.
    if (advance) y += size + 2;
}

}  // namespace

// The three drawers below differ in how they print the value and leave columns, colours and the
// stepping of y to addLine. They stand outside the unnamed namespace, so other source files can
// link to them.
void addshizhuang2(const std::string& name, int value, int size, int& y, bool right, bool advance,
                   Node* parent) {
    addLine(name, format("%d", value), size, y, right, advance, parent);
}

// Three decimals: 0.25 is drawn as 0.250.
void addshizhuangfloat2(const std::string& name, float value, int size, int& y, bool right, bool advance,
                        Node* parent) {
    addLine(name, format("%.3f", static_cast<double>(value)), size, y, right, advance, parent);
}

// One decimal: 1.5 stays 1.5, and 2 is drawn as 2.0.
void addshizhuangfloatone2(const std::string& name, float value, int size, int& y, bool right, bool advance,
                           Node* parent) {
    addLine(name, format("%.1f", static_cast<double>(value)), size, y, right, advance, parent);
}

// ---- The shared steps of the views.

Node* UIqianghua::newHolder() {
    // Everything a view draws for itself hangs under one tagged node, so dropping that node wipes
    // the previous view whatever kind it was. Nodes added straight to list_ would outlive the
    // switch.
    list_->removeChildByTag(kHolderTag);
    return list_->addChild(Node::create(), 0, kHolderTag);
}

// Qualities above kTopFrame share the top frame's picture; there is no lower limit here. Frame and
// picture get the same position, in the holder's coordinates.
void UIqianghua::addItemPicture(Node& holder, int quality, const std::string& icon, Vec2 at) {
    auto frame =
        Sprite::createWithFrame(format("goods_quality_%d.png", std::min(quality, IconItem::kTopFrame)));
    frame->setPosition(at);
    holder.addChild(frame);
    auto picture = Sprite::create(IconItem::kItemFolder + icon);
    picture->setPosition(at);
    holder.addChild(picture);
}

// The label is shared by the views, so the colour is set on each call; otherwise the red of an
// unaffordable item would stay on for the next one.
void UIqianghua::showPrice(const std::string& text, bool affordable) {
    if (!lb_rcost) return;
    lb_rcost->setText(text);
    lb_rcost->setColor(affordable ? kWhite : kit::kRed);
}

// These four labels come with the layout and are not in the holder, so newHolder does not clear
// them. The equipment views fill them, and the other views must hide them.
void UIqianghua::showValueLabels(bool shown) {
    for (Label* label : {lb_rvname1, lb_rvvaule1, lb_rvname2, lb_rvvaule2}) setShown(label, shown);
}

// The hp line and the first attack or defence the piece has: its base and growth, or its gilding bonus.
void UIqianghua::showEquipLines(EquipObj& piece, bool gilding) {
    // A gilding bonus is a single number, so the gilding view keeps the name labels and hides the
    // growth labels next to them.
    if (gilding) {
        setShown(lb_rvname1, true);
        setShown(lb_rvname2, true);
        setShown(lb_rvvaule1, false);
        setShown(lb_rvvaule2, false);
        const int hp = (piece.*kHpLine.gilding)();
        // A zero hp bonus hides the line here, while the ordinary view below prints its hp line
        // even when the base is zero.
        if (hp != 0) {
            setText(lb_rvname1, format(kHpLine.prefix, hp));
        } else {
            setShown(lb_rvname1, false);
        }
    } else {
        showValueLabels(true);
        setText(lb_rvname1, format(kHpLine.prefix, (piece.*kHpLine.base)()));
        setText(lb_rvvaule1, format("+%d", (piece.*kHpLine.growth)()));
    }
    // With no attack at all, a physical defence of 40 and a growth of 5, the first three entries
    // are skipped, the fourth gives "物理防御: 40" and "+5", and the method returns.
    for (const EquipLine& line : kEquipLines) {
        const int value = gilding ? (piece.*line.gilding)() : (piece.*line.base)();
        if (value == 0) continue;
        setText(lb_rvname2, format("%s%d", line.prefix, value));
        setText(lb_rvvaule2, format("+%d", (piece.*line.growth)()));
        return;
    }
    // Reached when all six values are zero. The labels may still hold the last piece's text, so
    // they are hidden.
    setShown(lb_rvname2, false);
    setShown(lb_rvvaule2, false);
}

// ---- The six views.

void UIqianghua::showright(EquipObj* piece) {
    // A null item leaves the panel as it is, with the previous item still on show; the other views
    // do the same.
    if (!piece) return;
    // Each view that stores its item sets the pointer of its own kind and leaves those of the
    // other kinds alone. The costume view stores none.
    equip_ = piece;
    setText(lb_rlv, format("+%d", piece->getLv()));
    setText(lb_rname, piece->getname());
    Node* holder = newHolder();
    // Here the picture sits at the holder's origin and the holder itself is moved to kPictureAt.
    // The other views that draw a picture leave the holder in place and position the picture.
    addItemPicture(*holder, piece->getQuality(), piece->getIcon(), {0, 0});
    holder->setPosition(kPictureAt);
    showEquipLines(*piece, false);
    // The price of the next level comes from the piece itself, unlike the fixed prices of the
    // other views.
    const int price = piece->getnext();
    showPrice(format("花费%d晶铢", price), GameData::getIns()->getMoney() >= price);
}

void UIqianghua::showrightdj(EquipObj* piece) {
    if (!piece) return;
    equip_ = piece;
    // The gilding level has no plus sign; the star drawn below marks it instead.
    setText(lb_rlv, format("%d", piece->getDujinLv()));
    setText(lb_rname, piece->getname());
    Node* holder = newHolder();
    addItemPicture(*holder, piece->getQuality(), piece->getIcon(), kPictureAt);
    if (lb_rlv && lb_rlv->parent()) {
        auto star = Sprite::createWithFrame("smallStar_icon.png");
        // The label and the holder have different parents, so the label's position goes through
        // world coordinates into the holder's before the star is set 50 to the right of it.
        star->setPosition(holder->toLocal(lb_rlv->parent()->toWorld(lb_rlv->position())) + kStarOffset);
        holder->addChild(star);
    }
    addLabel(*holder, "[镀金属性]", "Arial", kGildingHeaderSize, kWhite, kGildingHeaderAt, {0, 0});
    showEquipLines(*piece, true);
    showPrice("花费100万晶铢", GameData::getIns()->getMoney() >= kPriceGilding);
}

void UIqianghua::showright(BaowuObj* treasure) {
    if (!treasure) return;
    // Treasure values are drawn as labels of the holder, so the equipment labels of an earlier
    // view must go.
    showValueLabels(false);
    treasure_ = treasure;
    setText(lb_rlv, format("+%d", treasure->getLv()));
    setText(lb_rname, treasure->getname());
    Node* holder = newHolder();
    addItemPicture(*holder, treasure->getQuality(), treasure->getIcon(), kPictureAt);
    // n counts the lines drawn, not the table entries. With only 魔防, 必攻 and 生命 above zero, 魔防 goes
    // left and 必攻 right at y 220, then 生命 left at 200.
    int n = 0, y = kTreasureTopY;
    for (const TreasureLine& line : kTreasureLines) {
        const int value = (treasure->*line.value)();
        if (value == 0) continue;
        const int column = n % 2;
        addLabel(*holder, line.name, "Arial", kLineSize, kYellow,
                 {kTreasureNameX[column], static_cast<float>(y)}, {0, 0});
        addLabel(*holder, format("%d", value), "Arial", kLineSize, kit::kGreen,
                 {kTreasureValueX[column], static_cast<float>(y)}, {1, 0});
        // The row is full once its right column is used, so y drops only then.
        if (column == 1) y -= kLineStep;
        ++n;
    }
    showPrice("花费20金币", GameData::getIns()->getRmbMoney() >= kPriceTreasure);
}

void UIqianghua::showright(YuansuObj* element) {
    if (!element) return;
    element_ = element;
    setText(lb_rlv, format("+%d", element->getLv()));
    setText(lb_rname, element->getname());
    Node* holder = newHolder();
    showValueLabels(false);
    // An element without base data still shows its level, name and price, just no value lines.
    if (element->base) {
        float y = kListTopY;
        // The base supplies which properties to list and in what order; the numbers come from the
        // element itself.
        for (const prokeyvaule& pair : element->base->getprovec()) {
            addLabel(*holder, ItemBase::getnamebyPROPERTY(pair.key), "Helvetica", kLineSize, kYellow,
                     {kListNameX, y}, {0, 0});
            addLabel(*holder, ItemBase::getvaulebyPROPERTYbaowu(pair.key, element->getvaule(pair.key)),
                     "Helvetica", kLineSize, kYellow, {kListValueX, y}, {1, 0});
            y -= kLineStep;
        }
    }
    showPrice("花费500金币", GameData::getIns()->getRmbMoney() >= kPriceLevel);
}

void UIqianghua::showright(EMGuoshiObj* fruit) {
    if (!fruit) return;
    fruit_ = fruit;
    setText(lb_rlv, format("+%d", fruit->getLv()));
    setText(lb_rname, fruit->getname());
    Node* holder = newHolder();
    showValueLabels(false);
    const ProList& pairs = fruit->getvec();
    const std::vector<int>& growth = fruit->getprovec();
    float y = kListTopY;
    for (std::size_t i = 0; i < pairs.size(); ++i) {
        // The growth list runs parallel to the pairs and may be shorter; a pair without an entry
        // does not grow.
        const int step = i < growth.size() ? growth[i] : 0;
        // Start value plus growth times level: 100 with a step of 15 at level 4 gives 160. The sum
        // is made in 64 bits because the product could overflow an int.
        const long long value =
            static_cast<long long>(pairs[i].vaule) + static_cast<long long>(step) * fruit->getLv();
        addLabel(*holder, ItemBase::getnamebyPROPERTY(pairs[i].key), "Helvetica", kLineSize, kYellow,
                 {kListNameX, y}, {0, 0});
        addLabel(*holder, ItemBase::getvaulebyPROPERTY(pairs[i].key, saturateInt(value)), "Helvetica",
                 kLineSize, kYellow, {kListValueX, y}, {1, 0});
        y -= kLineStep;
    }
    auto description = Label::create(fruit->getdes(), "Helvetica", kDescriptionSize,
                                     {kDescriptionWidth, kDescriptionHeight});
    description->setAnchor({0, 1});
    // y is already one line past the last pair, so one step is added back and the text begins at
    // that pair's lower edge. Two pairs stand at 365 and 345, y ends at 325, and the description
    // starts at 345.
    description->setPosition(kListNameX, y + kLineStep);
    holder->addChild(description);
    showPrice("花费500金币", GameData::getIns()->getRmbMoney() >= kPriceLevel);
}

// The costume view shows the values of the next level, drawn from the bottom up.
void UIqianghua::showright(ShizhuangObj* costume) {
    if (!costume) return;
    // The level is one ahead of the costume's own, to match the next level's values drawn below.
    setText(lb_rlv, format("+%d", costume->getLv() + 1));
    setText(lb_rname, costume->getname());
    Node* holder = newHolder();
    showValueLabels(false);
    auto next = [costume](int kind) { return costume->getnextvaule(static_cast<PROPERTY>(kind)); };
    // Draws a group's title at y without moving y. Since the view grows upward, each title is
    // drawn after its group and so stands above it.
    auto header = [holder](const char* text, int y) {
        auto label = Label::create(text, "Arial", kCostumeSize);
        label->setAnchor({0, 0});
        label->setPosition(kLineNameX, static_cast<float>(y));
        holder->addChild(label);
    };
    int y = kCostumeStartY;
    // With size 18 the hp line is at y 10, the three pairs at 30, 50 and 70, and their title at
    // 90.
    addshizhuang2("生命", next(PRO_LIFE), kCostumeSize, y, false, true, holder);
    // Attacks on the left, defences on the right: magic, bisha, physical.
    constexpr int kPairs[3][2] = {{8, 11}, {7, 10}, {6, 9}};
    // The names match kPairs entry by entry and serve the ratio lines further down too.
    constexpr const char* kPairNames[3][2] = {{"魔攻", "魔防"}, {"必攻", "必防"}, {"物攻", "物防"}};
    for (int i = 0; i < 3; ++i) {
        // The left half leaves y alone and the right half advances it, so both land on one row.
        addshizhuang2(kPairNames[i][0], next(kPairs[i][0]), kCostumeSize, y, false, false, holder);
        addshizhuang2(kPairNames[i][1], next(kPairs[i][1]), kCostumeSize, y, true, true, holder);
    }
    header("[本体加成]", y);
    y += kLineStep;
    // A costume gives the same ratio for all six conversion kinds.
    const float ratio = static_cast<float>(next(PRO_PHYATT_RATIO)) / kRatioUnit;
    for (int i = 0; i < 3; ++i) {
        addshizhuangfloat2(kPairNames[i][0], ratio, kCostumeSize, y, false, false, holder);
        addshizhuangfloat2(kPairNames[i][1], ratio, kCostumeSize, y, true, true, holder);
    }
    header("[天赋加成]", y);
    y += kLineStep;
    auto stat = [&next](int kind) { return static_cast<float>(next(kind)) / kStatUnit; };
    // Intelligence has a row to itself. Strength then goes right without advancing and agility
    // goes left on the same row, so these two calls must stay in this order.
    addshizhuangfloatone2("智力", stat(PRO_INTELLIGENCE), kCostumeSize, y, false, true, holder);
    addshizhuangfloatone2("力量", stat(PRO_STRENGTH), kCostumeSize, y, true, false, holder);
    addshizhuangfloatone2("敏捷", stat(PRO_AGILITY), kCostumeSize, y, false, true, holder);
    header("[属性加成]", y);
    // The lines were placed relative to the holder, so moving it shifts the whole block: the last
    // title, at y 230, ends up at 370 in the list.
    holder->setPosition(kCostumeAt);
    showPrice("花费100金币", GameData::getIns()->getRmbMoney() >= kPriceCostume);
}
