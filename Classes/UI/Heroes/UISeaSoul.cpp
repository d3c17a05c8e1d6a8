/*
 * Draws the sea-soul screen from the level held in GameData's seasoul record and spends yueli to
 * raise that level. The helpers at the top read two JSON tables and turn missing or misshapen
 * entries into null or zero, so a gap in the data costs a text and not the screen. refresh splits
 * the level into stage, soul and star and hands the parts to the draw methods. The buying
 * callbacks change the record first and call refresh afterwards. onEnter has to create the bonus
 * list before the first refresh, and the destructor saves the game.
 */
#include "Classes/UI/Heroes/UISeaSoul.h"

#include <cstdio>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/DataSoul.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/Data/Items/DT_Item.h"
#include "Classes/Data/Records/DT_Skill.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/Kit.h"

using namespace vorlan;

namespace {

constexpr const char* kAtlas = "seasoul/seasoul.plist";
constexpr const char* kFull = "已经满级";
constexpr const char* kNoYueli = "阅历不足";
// Said of a stage whose tenth soul names no skill for this leader.
constexpr const char* kNoSkill = "本海域不传授主角技能";
constexpr int kTopLevel = DataSoul::kMaxLevel - 1;  // the last level that can still rise
// Ten souls of ten stars. It is also the step between stages in the soul keys, so stage 0 uses
// keys 101 to 110.
constexpr int kLevelsPerStage = 100;
// These are the values of a soul's "type" field that skilltext knows; the type picks which of the
// entry's skill lists is read.
constexpr int kNormalSkillSoul = 2;
constexpr int kRageSkillSoul = 3;
constexpr Color3B kLitSoul{250, 175, 50};
constexpr Color3B kDarkSoul{166, 166, 166};
constexpr Vec2 kStarLabel{0, -20};

// Looks a key up without inserting it. A missing key, or a v that is not an object, gives a shared
// null, so lookups can be nested and end in null when either step fails. The null is static
// because a reference to it is returned.
const Json::Value& member(const Json::Value& v, const std::string& key) {
    static const Json::Value kNull;
    if (!v.isObject()) return kNull;
    const Json::Value* found = v.find(key.data(), key.data() + key.size());
    return found ? *found : kNull;
}

// The isInt test comes first because asInt throws on values it cannot convert, such as an object;
// those count as 0 here.
int integer(const Json::Value& v) {
    return v.isInt() ? v.asInt() : 0;
}

// The soul entry of a key ((stage + 1) x 100 + soul number).
const Json::Value& soulEntry(int key) {
    return member(GameData::getIns()->seasouldata, std::to_string(key));
}

// A row of the star table: [kind, value]; kind 0 and value 0 when missing.
std::pair<int, int> starRow(int row) {
    const Json::Value& table = GameData::getIns()->seasoulstardata;
    // Both ends are checked before indexing, so a row beyond a short table gives {0, 0} just as a
    // malformed one does.
    if (!table.isArray() || row < 0 || row >= static_cast<int>(table.size())) return {0, 0};
    const Json::Value& pair = table[row];
    if (!pair.isArray() || pair.size() < 2) return {0, 0};
    return {integer(pair[0u]), integer(pair[1u])};
}

// The format must take a string and then an int, in that order, as nothing checks it against the
// arguments. snprintf cuts the result at 255 bytes.
std::string printed(const char* format, const std::string& text, int n) {
    char out[256];
    std::snprintf(out, sizeof out, format, text.c_str(), n);
    return out;
}

void tip(const std::string& text, Color3B color) {
    if (MainScene* main = MainScene::getIns()) main->showtip(text, color);
}

// The corner anchor makes a position mean the text's lower left, so lines of different length stay
// aligned in their column.
Ptr<Label> plainLabel(const std::string& text, float size) {
    auto label = Label::create(text, "Arial", size);
    label->setAnchor({0, 0});
    return label;
}

}  // namespace

// Indexed by level / 100, so the order is the order of the stages. An entry left out would still
// compile and leave a null pointer at the end of the array.
const std::array<const char*, UISeaSoul::kStages> UISeaSoul::kStageNames = {
    "初潮海域", "浅滩海域", "暗流海域", "珊瑚海域", "潮汐海域", "海沟海域", "深蓝海域", "鲸歌海域",
    "风暴海域", "怒涛海域", "漩涡海域", "雾海海域", "星潮海域", "月潮海域", "银浪海域", "金沙海域",
    "龙宫海域", "深渊海域", "幽光海域", "冰洋海域", "炎海海域", "雷霆海域", "天海海域", "永潮海域",
    "沧海海域", "无垠海域", "归墟海域", "神海海域", "海魂海域", "海王海域"};

LayoutTable<UISeaSoul> UISeaSoul::layout() {
    return {
        {"lb_name", &UISeaSoul::lb_name},
        {"lb_jineng", &UISeaSoul::lb_jineng},
        {"lb_cost", &UISeaSoul::lb_cost},
        {"nd_right", &UISeaSoul::nd_right},
        {"nd_starnd", &UISeaSoul::nd_starnd},
        {"cb_shengji", &UISeaSoul::cb_shengji},
        {"cb_shengjiauto", &UISeaSoul::cb_shengjiauto},
        {"cb_back", &UISeaSoul::cb_back},
    };
}

UISeaSoul::~UISeaSoul() {
    // The level callbacks do not save, so this is where bought levels are written out, whichever
    // way the screen goes.
    GameData::getIns()->save(false);
}

void UISeaSoul::onEnter() {
    // Entering the scene a second time must not add another bonus list.
    if (entered_) return;
    entered_ = true;
    SpriteFrameCache::shared().addAtlas(kAtlas);
    // Created before refresh, because drawBonuses returns at once while list_ is null.
    list_ = addChild(Node::create());
    refresh();
    kit::makeModal(*this);
}

// Reads the tenth soul of a zero-based stage: stage 12 gives key 13 x 100 + 10 = 1310. The soul's
// type chooses the skill list, and the leader's id, as text, is the key within it.
std::string UISeaSoul::skilltext(int stage, int leaderId) {
    const Json::Value& soul = soulEntry((stage + 1) * kLevelsPerStage + kSouls);
    const std::string leader = std::to_string(leaderId);
    const int type = integer(member(soul, "type"));
    int skill = 0;
    const char* word = nullptr;
    if (type == kNormalSkillSoul) {
        skill = integer(member(member(soul, "normalSkill"), leader));
        word = "普通";
    } else if (type == kRageSkillSoul) {
        skill = integer(member(member(soul, "angerSkill"), leader));
        word = "怒气";
    }
    // A soul of another type, or one without a skill for this leader, teaches nothing: say so.
    if (word == nullptr || skill == 0) return kNoSkill;
    char out[256];
    std::snprintf(out, sizeof out, "主角获得%s技能:%s", word,
                  GameData::getIns()->getSkillbyIdx(skill)->getName().c_str());
    return out;
}

std::string UISeaSoul::bonustext(int kind, int value) {
    const std::string name = ItemBase::getnamebyPROPERTY(static_cast<PROPERTY>(kind));
    char out[256];
    // Main stats are stored in hundredths, so 150 prints as 1.50; kinds 35 to 40 are in
    // ten-thousandths, so 250 prints as 0.025.
    if (kind >= PRO_STRENGTH && kind <= PRO_INTELLIGENCE) {
        std::snprintf(out, sizeof out, "%s:%.2f", name.c_str(), value / 100.0);
    } else if (kind >= 35 && kind <= 40) {
        std::snprintf(out, sizeof out, "%s:%.3f", name.c_str(), value / 10000.0);
    } else {
        std::snprintf(out, sizeof out, "%s:%d", name.c_str(), value);
    }
    return out;
}

// Level 1234 gives stage 12 and rest 34: three souls are complete, the fourth (index 3) is in
// progress and has four stars lit. The split relies on kSouls and kStars both being 10 and on
// kLevelsPerStage being their product.
void UISeaSoul::refresh() {
    GameData* data = GameData::getIns();
    const int level = data->seasoul ? data->seasoul->getLv() : 0;
    const bool top = level > kTopLevel;
    // The full level is a whole number of stages, so dividing it would give a stage past the last
    // name. It is drawn as the level before, with the counts below forced to full.
    const int shown = top ? kTopLevel : level;
    const int stage = shown / kLevelsPerStage;
    const int rest = shown % kLevelsPerStage;
    const int lit = top ? kSouls : rest / kSouls;
    const int stars = top ? kStars : rest % kStars;
    const int current = top ? kSouls - 1 : rest / kSouls;
    drawSouls(stage, lit, current);
    drawStars(current, stars);
    if (lb_jineng) lb_jineng->setText(skilltext(stage, data->mainactor ? data->mainactor->getId() : 0));
    if (lb_name) lb_name->setText(kStageNames[static_cast<std::size_t>(stage)]);
    drawBonuses();
    if (lb_cost) {
        lb_cost->setVisible(!top);
        const int price = data->seasoul ? data->seasoul->costyuli() : 0;
        lb_cost->setText(printed("%s%d", "升级需要阅历：", price));
        lb_cost->setColor(data->getYueli() >= price ? colors::kWhite : kit::kRed);
    }
}

// Icons have tags 1 to 10 and labels 11 to 20 under the same parent. Souls before lit are complete
// and the one at lit is in progress; at the top lit is 10, so none is drawn as in progress.
void UISeaSoul::drawSouls(int stage, int lit, int) {
    if (!nd_right) return;
    for (int i = 0; i < kSouls; ++i) {
        if (auto* icon = nd_right->childByTag<Sprite>(i + 1))
            icon->setFrame(i < lit ? "seaSoulIcon1.png" : i == lit ? "seaSoulIcon2.png" : "seaSoulIcon3.png");
        if (auto* label = nd_right->childByTag<Label>(kLabelTag + i)) {
            const Json::Value& soul = soulEntry((stage + 1) * kLevelsPerStage + i + 1);
            const Json::Value& name = member(soul, "name");
            char out[256];
            std::snprintf(out, sizeof out, "LV.%d  %s", i + 1, name.isString() ? name.asCString() : "");
            label->setText(out);
            label->setColor(i < lit ? kLitSoul : kDarkSoul);
        }
    }
}

void UISeaSoul::drawStars(int current, int lit) {
    if (!nd_starnd) return;
    for (int j = 0; j < kStars; ++j) {
        Node* anchor = nd_starnd->childByTag(j + 1);
        if (!anchor) continue;
        // The label and star of the last draw hang on this anchor and would pile up if they were
        // not removed.
        anchor->removeAllChildren();
        // The star table has ten rows for each soul position and does not depend on the stage:
        // soul index 3 reads rows 30 to 39.
        const auto [kind, value] = starRow(current * kStars + j);
        auto label =
            plainLabel(printed("%s +%d", ItemBase::getnamebyPROPERTYeasy(static_cast<PROPERTY>(kind)), value),
                       kFontSize);
        label->setPosition(kStarLabel);
        label->enableShadow();
        anchor->addChild(label);
        auto star = Sprite::createWithFrame(j < lit ? "seaSoulStar3.png" : "seaSoulStar1.png");
        star->setAnchor({0, 0});
        anchor->addChild(star);
    }
}

void UISeaSoul::drawBonuses() {
    if (!list_) return;
    list_->removeAllChildren();
    GameData* data = GameData::getIns();
    if (!data->seasoul) return;
    const ProList& bonuses = data->seasoul->pro;
    // Before the first level the board says what will appear on it instead of standing empty.
    if (Node* hint = childByName("lb_nobonus")) hint->setVisible(bonuses.empty());
    // Lines fill two columns row by row: i = 3 lands at x = 50 + 125 = 175 and y = 600 - 30 = 570.
    for (std::size_t i = 0; i < bonuses.size(); ++i) {
        auto label = plainLabel(bonustext(bonuses[i].key, bonuses[i].vaule), kFontSize);
        label->setPosition(kListX + kListColumn * static_cast<float>(i % 2),
                           kListTop - kListLine * static_cast<float>(i / 2));
        label->enableShadow();
        list_->addChild(label);
    }
}

void UISeaSoul::cb_shengji(Node*) {
    GameData* data = GameData::getIns();
    DataSoul* soul = data->seasoul.get();
    if (!soul) return;
    if (soul->getLv() > kTopLevel) {
        tip(kFull, kit::kGreen);
        return;
    }
    // Read once before the level changes, so the sum compared with the balance is the sum charged.
    const int price = soul->costyuli();
    if (data->getYueli() < price) {
        tip(kNoYueli, kit::kRed);
    } else {
        data->addyueli(-price);
        soul->slvup();
    }
    refresh();
}

void UISeaSoul::cb_shengjiauto(Node*) {
    GameData* data = GameData::getIns();
    DataSoul* soul = data->seasoul.get();
    if (!soul) return;
    if (soul->getLv() > kTopLevel) {
        tip(kFull, kit::kGreen);
        return;
    }
    // Price and level are asked again on each pass, since slvup changes the record they come from.
    // When the yueli does not cover even one level, the loop is skipped and the screen is only
    // redrawn.
    while (soul->getLv() <= kTopLevel && data->getYueli() >= soul->costyuli()) {
        // The charge must come before slvup, or the price of the following level would be taken.
        data->addyueli(-soul->costyuli());
        soul->slvup();
    }
    refresh();
}

void UISeaSoul::cb_back(Node*) {
    close();
}

// The sea soul, centred and stretched to the visible width. The chart stretches about its middle (its
// anchor), so moved right by half the extra width it spans the whole screen and nothing falls off.
void MainScene::callsea() {
    auto screen = createccb<UISeaSoul>("UISeaSoul");
    screen->setAnchor({0.5f, 0});
    screen->setPositionX(static_cast<float>(offwidth / 2) + screen->contentSize().width / 2);
    screen->setScaleX(offscale);
    addChild(screen, kZPanel);
}
