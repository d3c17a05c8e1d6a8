/*
 * Fills one detail pop-up with labels, separators and stars for whichever kind of item a setdata
 * overload receives. The content is built from the bottom up: open answers the starting height,
 * the row builders place their piece at y and raise y, and finish stretches the background to the
 * height reached. So the code reads in reverse of the screen: a section's rows come before its
 * header, and the name, drawn last, stands on top. open also remembers the item, which cb_call
 * later hands to the handler. A null item leaves the pop-up untouched.
 */
#include "Classes/UI/Widgets/EquipDetil.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>

#include "Classes/Data/Heroes/Tianfu.h"
#include "Classes/Data/Items/BaowuObj.h"
#include "Classes/Data/Items/DT_Item.h"
#include "Classes/Data/Items/EMGuoshiObj.h"
#include "Classes/Data/Items/EquipObj.h"
#include "Classes/Data/Items/GemObj.h"
#include "Classes/Data/Items/ShizhuangObj.h"
#include "Classes/Data/Items/YuansuObj.h"
#include "Classes/Data/Items/ZhuangshiObj.h"
#include "Classes/Data/Pets/DT_Pet.h"
#include "Classes/UI/Widgets/Kit.h"

using namespace vorlan;

namespace {

constexpr const char* kArial = "Arial";
constexpr const char* kHelvetica = "Helvetica";
constexpr int kF = EquipDetil::kFontSize;
// A plain row, a header's gap and the name row's gap.
constexpr int kRowGap = kF + 2;
// A header raises y by this much and draws its separator kLineBelow under the new y, so the line
// lies kF + 10 above the header's baseline and 10 under the next row.
constexpr int kHeaderGap = kF + 20;
// The name row's size for most kinds.
constexpr int kNameSize = kF + 5;
// Where the separator sits below the row after a header.
constexpr int kLineBelow = 10;
// Values of the potential and awakening rows end here; their level text ends at kLevelX beside a star.
constexpr float kPotentValueX = 180;
// Level texts are right-aligned to end here, 2 short of the left edge of the star at kStarX.
constexpr float kLevelX = 220;
constexpr float kStarX = 222;
// The wrapped description boxes.
constexpr float kTextWidth = 220;
// The words sit at the bottom of the box, so the unused height above them shows nothing; callers
// raise y by the lines they reckon with, not by this.
constexpr float kTextHeight = 800;

std::string plus(int v) {
    return "+" + std::to_string(v);
}

std::string fixed(double v, int digits) {
    char text[64];
    std::snprintf(text, sizeof text, "%.*f", digits, v);
    return text;
}

// The treasure potential caps by position in the list.
constexpr std::array<int, BaowuObj::kPotentials> kBaowuCaps = {9, 12, 15, 18, 22, 26, 31, 37};

// Positions past the table take the last cap: position 1 gives 12, position 9 gives 37.
int baowuCap(std::size_t position) {
    return kBaowuCaps[std::min(position, kBaowuCaps.size() - 1)];
}

// The class a costume's hero is, by hero id.
std::string dressName(int heroId) {
    static constexpr std::array<const char*, 6> kNames = {"召唤师", "战士",   "狙击手",
                                                          "剑士",   "音乐家", "航海士"};
    constexpr int kFirstLeader = 11001;
    const int index = heroId - kFirstLeader;
    // Ids 11001 to 11006 map to the six names, so 11003 gives index 2; any other id gives an empty
    // string, which leaves the value blank.
    if (index < 0 || index >= static_cast<int>(kNames.size())) return {};
    return kNames[static_cast<std::size_t>(index)];
}

// One stat of the equipment sections: its label and the base, growth and gilding queries.
struct EquipStat {
    const char* label;
    int (EquipObj::*base)() const;
    int (EquipObj::*growth)() const;
    int (EquipObj::*gilding)() const;
};
// Both the gilding and the base section walk this table in order, so the first entry ends up
// lowest on the screen and the last one topmost.
constexpr EquipStat kEquipStats[] = {
    {"物理攻击", &EquipObj::getbasePhyAtt, &EquipObj::getupPhyAtt, &EquipObj::getdjPhyAtt},
    {"必杀攻击", &EquipObj::getbaseKilAtt, &EquipObj::getupKilAtt, &EquipObj::getdjKilAtt},
    {"魔法攻击", &EquipObj::getbaseMagAtt, &EquipObj::getupMagAtt, &EquipObj::getdjMagAtt},
    {"物理防御", &EquipObj::getbasePhyDef, &EquipObj::getupPhyDef, &EquipObj::getdjPhyDef},
    {"必杀防御", &EquipObj::getbaseKilDef, &EquipObj::getupKilDef, &EquipObj::getdjKilDef},
    {"魔法防御", &EquipObj::getbaseMagDef, &EquipObj::getupMagDef, &EquipObj::getdjMagDef},
    {"增加生命", &EquipObj::getbaseHp, &EquipObj::getupHp, &EquipObj::getdjHp},
};

// Gilding shows a star per level up to ten; the levels past ten tint that many stars.
constexpr int kStarsShown = 10;
constexpr float kStarStartX = 24;
// Ten stars run from x 24 to 24 + 9 * 23 = 231.
constexpr float kStarStep = 23;

}  // namespace

// ---------------------------------------------------------------- frame and row builders

int EquipDetil::open(ShownItem item, const std::string& caption) {
    item_ = item;
    kit::closeOnNextTouch(*this, false);
    // Without a caption the button and its words are hidden, and the rows start at the height for
    // a plain pop-up. The members are tested because one that the layout lacks stays null.
    if (caption.empty()) {
        if (nd_menu) nd_menu->setVisible(false);
        if (lb_menuname) lb_menuname->setVisible(false);
        return kStartPlain;
    }
    if (lb_menuname) lb_menuname->setText(caption);
    return kStartButton;
}

void EquipDetil::finish(int y) {
    if (s9_back) s9_back->setContentSize({kWidth, static_cast<float>(y)});
}

// Places a label with its lower edge at y. With alignRight, x is where the text ends, which keeps
// columns of numbers flush right. The node tree owns the label, so the pointer answered is good
// while the label stays a child.
Label* EquipDetil::text(const std::string& words, float x, int y, Color3B color, int size, const char* font,
                        bool alignRight) {
    auto label = Label::create(words, font, static_cast<float>(size));
    label->setAnchor({alignRight ? 1.0f : 0.0f, 0});
    label->setPosition(x, static_cast<float>(y));
    label->setColor(color);
    return addChild(label);
}

// Name and value share one baseline; y comes by reference and leaves one kRowGap higher, ready for
// the next row.
void EquipDetil::row(const std::string& name, const std::string& value, Color3B color, int& y,
                     const char* font, float valueX) {
    text(name, kNameX, y, color, kF, font);
    text(value, valueX, y, color, kF, font, true);
    y += kRowGap;
}

void EquipDetil::header(const std::string& words, Color3B color, int& y, const char* font) {
    text(words, kNameX, y, color, kF, font);
    y += kHeaderGap;
    addline(y - kLineBelow);
}

// The closing row of each setdata: it draws no separator, and its kHeaderGap includes the margin
// below the top edge that finish sets. An empty levelText leaves the right side blank.
void EquipDetil::nameRow(const std::string& name, Color3B color, int size, int& y,
                         const std::string& levelText, const char* font) {
    text(name, kNameX, y, color, size, font);
    if (!levelText.empty()) text(levelText, kValueX, y, kGreen, kF, kArial, true);
    y += kHeaderGap;
}

// Wraps the words at width and answers the label, so that callers can count its lines() and
// reserve height; y itself is not moved here.
Label* EquipDetil::paragraph(const std::string& words, float x, int y, float width, Color3B color,
                             const char* font, int size) {
    auto label = Label::create(words, font, static_cast<float>(size), {width, kTextHeight}, HAlign::Left,
                               VAlign::Bottom);
    label->setAnchor({0, 0});
    label->setPosition(x, static_cast<float>(y));
    label->setColor(color);
    return addChild(label);
}

Sprite* EquipDetil::star(float x, float y, bool lowerLeft) {
    auto sprite = Sprite::createWithFrame(kStarFrame);
    if (lowerLeft) sprite->setAnchor({0, 0});
    sprite->setPosition(x, y);
    return addChild(sprite);
}

void EquipDetil::addline(int y) {
    constexpr float kLineScale = 0.7f;
    constexpr float kLineX = 5;
    auto line = Sprite::create(kLinePicture);
    line->setScale(kLineScale);
    line->setAnchor({0, 0});
    line->setPosition(kLineX, static_cast<float>(y));
    addChild(line);
}

// value ends at x 150 and bonus, in green, at kValueX; a bonus of 0 is left out. With size kF the
// step equals kRowGap.
void EquipDetil::add(const std::string& name, int value, int bonus, int size, int& y) {
    constexpr float kStatValueX = 150;
    text(name, kNameX, y, kYellow, size);
    text(std::to_string(value), kStatValueX, y, kYellow, size, kArial, true);
    if (bonus != 0) text(plus(bonus), kValueX, y, kGreen, size, kArial, true);
    y += size + 2;
}

// Draws half a row: the left value ends at 110, and the right cell is the same shifted by 120, so
// its value ends at 230. The first cell of a pair passes advance false to keep y for its partner
// and the second passes true; a cell alone in its row passes true.
void EquipDetil::twoColumns(const std::string& name, const std::string& value, int size, int& y, bool right,
                            bool advance) {
    constexpr float kRightColumn = 120;
    constexpr float kColumnValueX = 110;
    const float c = right ? kRightColumn : 0;
    text(name, c + kNameX, y, kYellow, size);
    text(value, c + kColumnValueX, y, kGreen, size, kArial, true);
    if (advance) y += size + 2;
}

void EquipDetil::addshizhuang(const std::string& name, int value, int size, int& y, bool right,
                              bool advance) {
    twoColumns(name, std::to_string(value), size, y, right, advance);
}

void EquipDetil::addshizhuangfloat(const std::string& name, float value, int size, int& y, bool right,
                                   bool advance) {
    twoColumns(name, fixed(value, 3), size, y, right, advance);
}

void EquipDetil::addshizhuangfloatone(const std::string& name, float value, int size, int& y, bool right,
                                      bool advance) {
    twoColumns(name, fixed(value, 1), size, y, right, advance);
}

// With no handler the press is ignored and the pop-up stays open.
void EquipDetil::cb_call(Node*) {
    if (!handler_) return;
    // The pop-up stays alive through the call (the node tree holds it) and closes afterwards.
    Ptr<EquipDetil> keep(this);
    handler_(item_);
    removeFromParent();
}

// ---------------------------------------------------------------- equipment, gems, treasures, ornaments,
// elements

void EquipDetil::setdata(EquipObj* equip, const std::string& caption) {
    if (!equip) return;
    int y = open(equip, caption);
    // The lowest section. A gem without base data still shows its name and header; just the
    // property rows are dropped.
    if (GemObj* gem = equip->getgem()) {
        if (gem->getbase()) {
            for (const prokeyvaule& e : gem->getbase()->getprovec()) {
                row(ItemBase::getnamebyPROPERTY(e.key),
                    ItemBase::getvaulebyPROPERTY(e.key, gem->getvaule(e.key)), kPaleYellow, y);
            }
        }
        text(gem->getname(), kNameX, y, kAmber);
        y += kRowGap;
        header("[宝石]", kAmber, y);
    }
    if (!equip->provec.empty()) {
        // Walked backwards because rows pile upward: the first potential ends up directly under
        // the header.
        for (auto it = equip->provec.rbegin(); it != equip->provec.rend(); ++it) {
            row(ItemBase::getnamebyPROPERTY(it->key), ItemBase::getvaulebyPROPERTY(it->key, it->vaule),
                kMagenta, y);
        }
        header("[潜能]   " + std::to_string(equip->getPotentsize()) + "/" +
                   std::to_string(equip->getMaxNumPotentiality()),
               kMagenta, y);
    }
    if (const int gilding = equip->getDujinLv(); gilding != 0) {
        for (const EquipStat& stat : kEquipStats) {
            if ((equip->*stat.gilding)() != 0) add(stat.label, (equip->*stat.base)(), 0, kF, y);
        }
        y += kRowGap;
        // At most ten stars are drawn and the excess tints them from the left: level 13 gives ten
        // stars with three orange, level 20 and above ten orange ones.
        const int shown = gilding > kStarsShown ? kStarsShown : gilding;
        const int tinted = gilding > kStarsShown ? std::min(gilding - kStarsShown, kStarsShown) : 0;
        for (int i = 0; i < shown; ++i) {
            Sprite* s = star(kStarStartX + kStarStep * static_cast<float>(i), static_cast<float>(y), false);
            if (i < tinted) s->setColor(kOrange);
        }
        y += kRowGap;
        header("[镀金]", kYellow, y);
    }
    // Stats with a base of 0 are skipped, even if they grow. A base of 120 with growth 5 shows 120
    // and +5. The header after the loop is drawn even when no stat qualifies.
    for (const EquipStat& stat : kEquipStats) {
        if (const int base = (equip->*stat.base)(); base != 0)
            add(stat.label, base, (equip->*stat.growth)(), kF, y);
    }
    header("[本体]", kYellow, y);
    text("需求", kNameX, y, kWhite);
    text("等级" + std::to_string(equip->getlvlimit()) + "级", kValueX, y, kWhite, kF, kArial, true);
    y += kRowGap;
    text("类型", kNameX, y, kWhite);
    text(equip->gettypename(), kValueX, y, kWhite, kF, kArial, true);
    y += kHeaderGap;
    addline(y - kLineBelow);
    nameRow(equip->getname(), equip->getnamecolor(), kNameSize, y, plus(equip->getLv()));
    finish(y);
}

void EquipDetil::setdata(GemObj* gem, const std::string& caption) {
    if (!gem) return;
    int y = open(gem, caption);
    constexpr float kFitsX = 16;
    text("可装备在[" + gem->geteqtypename() + "]上", kFitsX, y, kWhite, kF, kHelvetica);
    y += 30;
    addline(y);
    y += 10;
    // Unlike the equipment potentials, these pairs are walked forwards, so the first lies lowest.
    if (gem->getbase()) {
        for (const prokeyvaule& e : gem->getbase()->getprovec()) {
            row(ItemBase::getnamebyPROPERTY(e.key), ItemBase::getvaulebyPROPERTY(e.key, gem->getvaule(e.key)),
                kPaleYellow, y);
        }
    }
    y += 10;
    addline(y);
    // The experience's value stands level with its label, and 10 more lie between this row and the level.
    text("升级经验:", kNameX, y, kWhite);
    text(std::to_string(gem->getnext()), kValueX, y, kWhite, kF, kArial, true);
    y += 10 + kRowGap;
    text("等级:", kNameX, y, kWhite);
    text(std::to_string(gem->getLv()), kValueX, y, kWhite, kF, kArial, true);
    y += 40;
    addline(y);
    y += 10;
    // The level already has its own row below, so nameRow gets no level text.
    nameRow(gem->getname(), kSaffron, kNameSize, y);
    finish(y);
}

void EquipDetil::setdata(BaowuObj* treasure, const std::string& caption) {
    if (!treasure) return;
    int y = open(treasure, caption);
    // A potential or awakening row: the value in its colour, the level in yellow beside a star.
    auto potentRow = [&](PROPERTY p, int value, const std::string& levelText, Color3B color) {
        text(ItemBase::getnamebyPROPERTYeasy(p), kNameX, y, color);
        text(ItemBase::getvaulebyPROPERTYbaowu(p, value), kPotentValueX, y, color, kF, kArial, true);
        text(levelText, kLevelX, y, kYellow, kF, kArial, true);
        star(kStarX, static_cast<float>(y), true);
        y += kRowGap;
    };
    const auto& awakening = treasure->getjuexing();
    for (auto it = awakening.rbegin(); it != awakening.rend(); ++it) {
        potentRow(it->pro, it->getVaule(it->pro), std::to_string(it->lv), kRust);
    }
    header("[觉醒]", kRust, y);
    // The index is needed because the cap depends on the position; testing i before the decrement
    // lets the unsigned counter reach 0 and stop. The second potential (i = 1) is full at level
    // 12: its level then reads 满 and its name and value turn rust, while at 11 it reads 11 and
    // they stay magenta.
    for (std::size_t i = treasure->provec.size(); i-- > 0;) {
        const baowuqianneng& potent = treasure->provec[i];
        const bool full = potent.lv == baowuCap(i);
        potentRow(potent.pro, potent.getVaule(potent.pro), full ? "满" : std::to_string(potent.lv),
                  full ? kRust : kMagenta);
    }
    header("[封印]", kMagenta, y);
    const std::pair<const char*, int> grid[] = {
        {"魔防", treasure->getMagDef()}, {"魔攻", treasure->getMagAtt()}, {"必防", treasure->getKilDef()},
        {"必攻", treasure->getKilAtt()}, {"物防", treasure->getPhyDef()}, {"物攻", treasure->getPhyAtt()},
        {"生命", treasure->getHp()},
    };
    // The first shown pair stands alone at the left of the lowest row; then two to a row, the earlier right.
    int n = 0;
    // n counts the shown pairs. The first goes left and raises y, the second goes right on the new
    // row and leaves y, the third goes left beside it and raises y, and so on: seven pairs fill
    // four rows.
    for (const auto& [label, value] : grid) {
        if (value == 0) continue;
        const bool left = n % 2 == 0;
        text(label, left ? 20.0f : 150.0f, y, kYellow);
        text(std::to_string(value), left ? 130.0f : 240.0f, y, kGreen, kF, kArial, true);
        if (++n % 2 == 1) y += kRowGap;
    }
    // After an even number of pairs y still stands on the last row and this step clears it; after
    // an odd number y is already past that row, and the gap is wider.
    y += 26;
    addline(y - kLineBelow);
    text("需求", kNameX, y, kWhite);
    text("等级" + std::to_string(treasure->getlvlimit()) + "级", kValueX, y, kWhite, kF, kArial, true);
    y += kRowGap;
    text("类型", kNameX, y, kWhite);
    text(treasure->gettypename(), kValueX, y, kWhite, kF, kArial, true);
    y += 26;
    addline(y - kLineBelow);
    nameRow(treasure->getname(), treasure->getnamecolor(), kNameSize, y, plus(treasure->getLv()));
    finish(y);
}

void EquipDetil::setdata(ZhuangshiObj* ornament, const std::string& caption) {
    if (!ornament) return;
    int y = open(ornament, caption);
    const Color3B q = ItemBase::getqualitycolor(ornament->getqua());
    // One cap serves every entry of the ornament, where a treasure has one per position.
    const int cap = ornament->getmax();
    for (auto it = ornament->provec.rbegin(); it != ornament->provec.rend(); ++it) {
        const bool full = it->lv == cap;
        const Color3B k = full ? kRust : kMagenta;
        text(ItemBase::getnamebyPROPERTYeasy(it->key), kNameX, y, k);
        text(ItemBase::getvaulebyPROPERTYbaowu(it->key, it->getVaule(it->key)), kPotentValueX, y, k, kF,
             kArial, true);
        text(full ? "满" : std::to_string(it->lv), kLevelX, y, kYellow, kF, kArial, true);
        star(kStarX, static_cast<float>(y), true);
        y += kRowGap;
    }
    header("[精炼]", kRust, y);
    if (ornament->base) {
        const ProList& pairs = ornament->base->getProperty();
        constexpr float kBaseValueX = 120;
        for (auto it = pairs.rbegin(); it != pairs.rend(); ++it) {
            text(ItemBase::getnamebyPROPERTY(it->key), kNameX, y, kYellow, kF, kHelvetica);
            text(ItemBase::getvaulebyPROPERTY(it->key, it->vaule), kBaseValueX, y, kYellow, kF, kHelvetica);
            // The value is split in two: the base pair and what the ornament adds to it. A base of
            // 100 with a total of 130 shows 100 and +30.
            const int extra = ornament->getvaule(it->key) - it->vaule;
            text("+" + ItemBase::getvaulebyPROPERTY(it->key, extra), kLevelX, y, kGreen, kF, kHelvetica,
                 true);
            y += kRowGap;
        }
    }
    y += kRowGap;
    addline(y - kLineBelow);
    text("[品质]", kNameX, y, kWhite);
    text(std::to_string(ornament->getqua()) + "星", kValueX, y, q, kF, kArial, true);
    y += kRowGap;
    text("[类型]", kNameX, y, kWhite);
    text(ornament->getTypeName(), kValueX, y, kWhite, kF, kArial, true);
    y += kHeaderGap;
    addline(y - kLineBelow);
    nameRow(ornament->getName(), q, kF + 2, y);
    finish(y);
}

void EquipDetil::setdata(YuansuObj* element, const std::string& caption) {
    if (!element) return;
    int y = open(element, caption);
    if (element->base) {
        for (const prokeyvaule& e : element->base->getprovec()) {
            row(ItemBase::getnamebyPROPERTYeasy(e.key),
                ItemBase::getvaulebyPROPERTYbaowu(e.key, element->getvaule(e.key)), kGreen, y, kArial,
                kLevelX);
        }
    }
    // Drawn even without base data, when no property row stands below it.
    header("[属性]", kWhite, y);
    text("类型", kNameX, y, kWhite);
    text(element->gettypename(), kValueX, y, kWhite, kF, kArial, true);
    y += kHeaderGap;
    addline(y - kLineBelow);
    text("等级", kNameX, y, kWhite);
    text(plus(element->getLv()), kValueX, y, kGreen, kF, kArial, true);
    y += kHeaderGap;
    addline(y - kLineBelow);
    nameRow(element->getname(), element->getnamecolor(), kNameSize, y);
    finish(y);
}

// ---------------------------------------------------------------- costumes, fruits, gifts, usable items,
// talents

void EquipDetil::setdata(ShizhuangObj* costume, const std::string& caption) {
    if (!costume) return;
    int y = open(costume, caption);
    // Used for every number of the costume; a value of 0 is still shown, not skipped as in the
    // treasure grid.
    auto v = [costume](int p) { return costume->getvaule(static_cast<PROPERTY>(p)); };
    // A grid header: its text, a line 24 above it and 20 more to the next row.
    auto gridHeader = [&](const char* words) {
        text(words, kNameX, y, kWhite);
        y += 24;
        addline(y);
        y += 20;
    };
    // Life stands alone, so its left cell advances by itself; in the pairs after it the right cell
    // does.
    addshizhuang("生命", v(PRO_LIFE), kF, y, false, true);
    addshizhuang("魔攻", v(PRO_MAGATT), kF, y, false, false);
    addshizhuang("魔防", v(PRO_MAGDEF), kF, y, true, true);
    addshizhuang("必攻", v(PRO_KILATT), kF, y, false, false);
    addshizhuang("必防", v(PRO_KILDEF), kF, y, true, true);
    addshizhuang("物攻", v(PRO_PHYATT), kF, y, false, false);
    addshizhuang("物防", v(PRO_PHYDEF), kF, y, true, true);
    gridHeader("[本体加成]");
    // The six conversion ratios of a costume are equal; all read the first.
    constexpr float kRatioUnit = 10000;
    // The cast comes before the division, as integers would drop the fraction: 1500 gives 0.15,
    // shown as 0.150.
    const float ratio = static_cast<float>(v(PRO_PHYATT_RATIO)) / kRatioUnit;
    addshizhuangfloat("魔攻", ratio, kF, y, false, false);
    addshizhuangfloat("魔防", ratio, kF, y, true, true);
    addshizhuangfloat("必攻", ratio, kF, y, false, false);
    addshizhuangfloat("必防", ratio, kF, y, true, true);
    addshizhuangfloat("物攻", ratio, kF, y, false, false);
    addshizhuangfloat("物防", ratio, kF, y, true, true);
    gridHeader("[天赋加成]");
    constexpr float kStatUnit = 100;
    // The first cell fills the lowest row alone. The second then goes right without advancing and
    // the third left with it, so those two share a row. A raw 250 shows as 2.5.
    addshizhuangfloatone("智力", static_cast<float>(v(PRO_INTELLIGENCE)) / kStatUnit, kF, y, false, true);
    addshizhuangfloatone("力量", static_cast<float>(v(PRO_STRENGTH)) / kStatUnit, kF, y, true, false);
    addshizhuangfloatone("敏捷", static_cast<float>(v(PRO_AGILITY)) / kStatUnit, kF, y, false, true);
    gridHeader("[属性加成]");
    text("需求", kNameX, y, kWhite);
    text(dressName(costume->getdresshere()), kValueX, y, kWhite, kF, kArial, true);
    y += kRowGap;
    text("类型", kNameX, y, kWhite);
    text("时装", kValueX, y, kWhite, kF, kArial, true);
    y += 30;
    nameRow(costume->getname(), kSaffron, kNameSize, y, plus(costume->getLv()));
    finish(y);
}

void EquipDetil::setdata(EMGuoshiObj* fruit, const std::string& caption) {
    if (!fruit) return;
    int y = open(fruit, caption);
    const std::string des = fruit->getdes();
    paragraph(des, kNameX, y, kTextWidth, kWhite);
    y += kRowGap;
    // The description's lines, reckoned from its length: 30 bytes a line, a half line and less dropped.
    constexpr double kBytesPerLine = 30;
    // The step above covers one line and reserved adds the rest: 100 bytes make 3.33 lines and
    // reserve 3 more, 80 bytes make 2.67 and also reserve 3. size() counts bytes, not characters.
    const double lines = static_cast<double>(des.size()) / kBytesPerLine;
    const double whole = std::floor(lines);
    const int reserved = static_cast<int>(whole) + (lines - whole > 0.5 ? 1 : 0);
    y += reserved * kRowGap;
    const ProList& pairs = fruit->getvec();
    const std::vector<int>& growth = fruit->getprovec();
    for (std::size_t i = pairs.size(); i-- > 0;) {
        // growth may be shorter than pairs; a missing entry counts as no growth. A base of 50 with
        // 10 a level shows 80 at level 3.
        const int perLevel = i < growth.size() ? growth[i] : 0;
        const PROPERTY p = pairs[i].key;
        row(ItemBase::getnamebyPROPERTY(p),
            ItemBase::getvaulebyPROPERTY(p, pairs[i].vaule + perLevel * fruit->getLv()), kYellow, y,
            kHelvetica);
    }
    nameRow(fruit->getname(), kTitleOrange, kF, y, plus(fruit->getLv()), kHelvetica);
    finish(y);
}

void EquipDetil::setdata(HaoganItem* gift, const std::string& caption) {
    if (!gift) return;
    int y = open(gift, caption);
    constexpr float kGiftX = 16;
    text("增加伙伴" + std::to_string(gift->getHaogan_baseValue()) + "点好感度", kGiftX, y, kWhite);
    y += kRowGap;
    constexpr Size kInfoBox{235, 60};
    // The box has a fixed height of 60 and the words hang from its top, so y rises by 60 whatever
    // the length of the text.
    auto info = Label::create(gift->getInfo(), kArial, kF - 2, kInfoBox, HAlign::Left, VAlign::Top);
    info->setAnchor({0, 0});
    info->setPosition(kGiftX, static_cast<float>(y));
    addChild(info);
    y += static_cast<int>(kInfoBox.height);
    addline(y);
    y += 10;
    text("[类型]", kNameX, y, kPaleYellow);
    text(ItemBase::gethaogantypename(gift->getGift_type()), kValueX, y, kPaleYellow, kF, kArial, true);
    y += 30;
    addline(y);
    y += 10;
    nameRow(gift->getName(), kSaffron, kNameSize, y);
    finish(y);
}

void EquipDetil::setdata(UseItem* item, const std::string& caption) {
    if (!item) return;
    int y = open(item, caption);
    Label* info = paragraph(item->getInfo(), kNameX, y, kTextWidth, kWhite);
    // Three lines are kept for the text; a longer one pushes the name up.
    constexpr int kInfoGap = 60;
    // The label has already wrapped its words at kTextWidth, so its line count is known here; even
    // an empty text keeps 60.
    y += std::max(kInfoGap, static_cast<int>(info->lines().size()) * kRowGap);
    nameRow(item->getName(), kTitleOrange, kF, y, {}, kHelvetica);
    finish(y);
}

void EquipDetil::setdata(Tianfu* talent, const std::string& caption) {
    if (!talent) return;
    int y = open(talent, caption);
    const int t = talent->getLv();
    constexpr int kTextLevel = 7;
    constexpr int kFirstSecret = 3;
    constexpr int kSecondSecret = 5;
    constexpr int kSecretStep = 100;
    // The level-7 text and the ones after it.
    std::string upper;
    // Below level 7 the level-7 text is shown as a preview with a note on when it opens. From 7 on
    // each level has its own text: level 9 picks index 2, des9. A level past kMaxLevel leaves
    // upper empty. The array holds four texts, so kMaxLevel must stay at 10 or less.
    if (t < kTextLevel) {
        upper = talent->des7 + "(7级开启)";
    } else if (t <= Tianfu::kMaxLevel) {
        const std::string* texts[] = {&talent->des7, &talent->des8, &talent->des9, &talent->des10};
        upper = *texts[t - kTextLevel];
    }
    // The table gives the line counts of the texts; a text that wraps to more lines gets them.
    auto linesOf = [](const Label* label, int given) {
        // The larger count wins: 2 given but 3 wrapped reserves 3 lines. The 0 keeps a negative
        // count from lowering y.
        return std::max({0, given, static_cast<int>(label->lines().size())});
    };
    const Label* upperText = paragraph(upper, kNameX, y, kTextWidth, t >= kTextLevel ? kOrange : kGray);
    constexpr int kTextLine = kF + 4;
    y += linesOf(upperText, upper.empty() ? 0 : talent->len) * kTextLine;
    // A secret (aomi): its kind and value, at least the value of the level that opens it.
    auto secret = [&](PROPERTY p, int opens, const char* note) {
        // Before it opens, a secret shows what its opening level would give: at level 3 the one
        // opening at 5 uses the value 500, in gray with the note; at level 8 it uses 800, in
        // orange.
        const bool open = t >= opens;
        std::string words = ItemBase::getnamebyPROPERTYeasy(p) +
                            ItemBase::getvaulebyPROPERTY(p, std::max(t, opens) * kSecretStep);
        if (!open) words += note;
        text(words, kNameX, y, open ? kOrange : kGray);
        y += kRowGap;
    };
    // The later secret is drawn first, so the one opening at level 3 stands above it.
    secret(talent->aomi[1], kSecondSecret, "(5级开启)");
    secret(talent->aomi[0], kFirstSecret, "(3级开启)");
    text("[奥秘]：", kNameX, y, kWhite);
    y += kRowGap;
    if (!talent->desplus.empty()) {
        const Label* plusText = paragraph(talent->desplus, kNameX, y, kTextWidth, kGreen, kArial);
        y += linesOf(plusText, talent->len2) * kRowGap;
    }
    for (std::size_t i = talent->pro.size(); i-- > 0;) {
        // proup may be shorter than pro; missing growth counts as 0. At level 4, 25 a level on a
        // base of 100 gives 200.
        const int perLevel = i < talent->proup.size() ? talent->proup[i] : 0;
        const PROPERTY p = talent->pro[i].key;
        row(ItemBase::getnamebyPROPERTYeasy(p),
            ItemBase::getvaulebyPROPERTY(p, t * perLevel + talent->pro[i].vaule), kGreen, y, kArial,
            kPotentValueX);
    }
    text("[能力]：", kNameX, y, kWhite);
    y += 30;
    nameRow(talent->getName(), kSaffron, kNameSize, y, std::to_string(t) + "级");
    finish(y);
}

// ---------------------------------------------------------------- pet skills

namespace {
std::string petSkillTitle(const DT_PetSkill& skill, int level) {
    return skill.getName() + "[Lv." + std::to_string(level) + "]";
}
}  // namespace

void EquipDetil::setdata(DT_PetSkill* skill, int level) {
    if (!skill) return;
    // No item and no caption: the button is hidden and the rows start at the plain height.
    int y = open({}, {});
    Label* des = paragraph(skill->getDescription(), kNameX, y, kTextWidth, kWhite);
    // One line is kept for the text; a longer one pushes the title up.
    y += std::max(1, static_cast<int>(des->lines().size())) * kRowGap;
    nameRow(petSkillTitle(*skill, level), kTitleOrange, kF, y, {}, kHelvetica);
    finish(y);
}

// The unnamed bool is not read; it picks this overload, which lists the skill's properties where
// the other shows its description.
void EquipDetil::setdata(DT_PetSkill* skill, int level, bool) {
    if (!skill) return;
    int y = open({}, {});
    const ProList& pairs = skill->getPro();
    for (auto it = pairs.rbegin(); it != pairs.rend(); ++it) {
        row(ItemBase::getnamebyPROPERTY(it->key), ItemBase::getvaulebyPROPERTY(it->key, it->vaule), kYellow,
            y, kHelvetica);
    }
    nameRow(petSkillTitle(*skill, level), kTitleOrange, kF, y, {}, kHelvetica);
    finish(y);
}
