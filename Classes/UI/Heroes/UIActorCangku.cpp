/*
 * Lets the player move heroes between the roster and the warehouse and unlock heroes with
 * prestige. onEnter() builds the roster table and hangs one grid under each of the two holder
 * nodes; a touch on a portrait calls refreshright() to fill the details and setmod() to choose the
 * button that works. An owned hero is kept in current_, a prestige hero in prestigeHero_ and
 * needPrestige_, and the button handlers act on those fields. Touch handlers keep hero pointers
 * and flags taken when their row was filled, so moving or unlocking a hero is followed by a
 * reload.
 */
#include "Classes/UI/Heroes/UIActorCangku.h"

#include <cstdio>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/ActorObj.h"
#include "Classes/Data/Records/DT_Actor.h"
#include "Classes/Data/Records/DT_Skill.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/IconHero.h"
#include "Classes/UI/Widgets/IconItem.h"
#include "Classes/UI/Widgets/Kit.h"

using namespace vorlan;

namespace {

using kit::setText;

constexpr const char* kLeaderStays = "主角不能离队";
constexpr const char* kRosterFull = "最多上阵20人";
constexpr const char* kUnlockedMark = "已激活";
// Strength, agility and intelligence are divided by this before display: a stored 1234 reads
// 12.34.
constexpr float kPercent = 100.0f;
// Ratios are held in ten-thousandths, so 12000 becomes 1.2. Because this is a double, dividing an
// int ratio by it keeps the fraction.
constexpr double kRatioUnit = 10000.0;

// The format must take exactly one double. Text beyond 63 characters is cut by snprintf(), which
// leaves room for the terminator.
std::string number(const char* format, double v) {
    char out[64];
    std::snprintf(out, sizeof out, format, v);
    return out;
}
std::string number(int v) {
    return std::to_string(v);
}

void tip(const std::string& text, Color3B color) {
    // Without a main scene the message is dropped, so handlers can call this without checking.
    if (MainScene* main = MainScene::getIns()) main->showtip(text, color);
}

// A prestige table row's integer field (0 when missing or of another type).
int rowInt(const Json::Value& row, const char* key) {
    // Looking up a key in a JSON value that is neither an object nor null is an error in jsoncpp,
    // so other row types are turned away first. A missing key then yields a null value, which
    // fails isInt().
    if (!row.isObject()) return 0;
    const Json::Value& v = row[key];
    return v.isInt() ? v.asInt() : 0;
}

const Json::Value& prestigeTable() {
    return GameData::getIns()->shengwangdata;
}

int prestigeRows() {
    const Json::Value& table = prestigeTable();
    // A JSON object also has a size, its member count, so anything but an array counts as no rows
    // and the grid stays empty.
    return table.isArray() ? static_cast<int>(table.size()) : 0;
}

// The rows of a table of `perRow` elements a row.
int rowsFor(int count, int perRow) {
    // Integer division rounded up: 5 elements at 4 a row give (5 + 3) / 4 = 2 rows, 4 give 1 and 0
    // give 0. perRow must be above zero.
    return (count + perRow - 1) / perRow;
}

// A touch that begins on a picture placed in a grid cell: the picture is anchored at its lower left.
bool touches(const Node& picture, const Touch& touch) {
    return picture.hitTest(touch.location);
}

}  // namespace

// ---- The grids.

CangkuGrid::CangkuGrid()
    : source_(
          kCellSize, [this] { return rowsFor(count(), kPerRow); },
          [this](TableViewCell& cell, int row) {
              // The second condition ends the last row early. With 6 heroes, row 1 fills elements
              // 4 and 5 and stops at 6.
              for (int i = 0; i < kPerRow && row * kPerRow + i < count(); ++i)
                  fillSlot(cell, row * kPerRow + i, i);
          }) {}

// The table is made here and not in the constructor because its source calls the pure virtual
// count() and fillSlot(), which need the derived grid to be complete. A second entry finds table_
// set and keeps the existing table.
void CangkuGrid::onEnter() {
    if (table_) return;
    auto table = TableView::create(&source_, kTableSize);
    table->setDirection(ScrollDirection::Vertical);
    table->setFillOrder(FillOrder::TopDown);
    table->setPosition(kTablePos);
    table_ = addChild(table);
    table_->reloadData();
}

void CangkuGrid::refresh(bool keepOffset) {
    if (!table_) return;
    // The offset is read before the reload and put back after it, so the player stays at the same
    // place in the list.
    const Vec2 offset = table_->contentOffset();
    table_->reloadData();
    if (keepOffset) table_->setContentOffset(offset);
}

UIActorCangku* CangkuGrid::panel() const {
    // Relies on the nesting grid, holder, panel. If a node is put between holder and panel the
    // cast gives null, and a touch on a portrait no longer updates the details.
    return parent() ? dynamic_cast<UIActorCangku*>(parent()->parent()) : nullptr;
}

bool CangkuGrid::holderShown() const {
    // Both grids place their tables at the same spot, so the visibility of the holder decides
    // which of them takes a touch there.
    return parent() && parent()->visible();
}

Ptr<ACangkuCellNode> ACangkuCellNode::create() {
    return makeNode<ACangkuCellNode>();
}

int ACangkuCellNode::count() const {
    return static_cast<int>(GameData::getIns()->actorcangkuvec.size());
}

void ACangkuCellNode::fillSlot(TableViewCell& cell, int element, int column) {
    // The table source keeps element below count(), so the index is in range. The pointer is
    // borrowed from actorcangkuvec and stays in the touch handler until the row is rebuilt.
    ActorObj* hero = GameData::getIns()->actorcangkuvec[static_cast<std::size_t>(element)].get();
    auto picture = Sprite::create("icon/" + hero->geticon());
    picture->setAnchor({0, 0});
    picture->setPosition(kStep * static_cast<float>(column), 0);
    Sprite* shown = cell.addChild(picture);
    TouchListener* listener = shown->addTouchListener(false);
    listener->onBegan = [this, shown, hero](const Touch& touch) {
        if (!holderShown()) return false;
        if (!touches(*shown, touch)) return false;
        if (UIActorCangku* owner = panel()) {
            owner->setmod(UIActorCangku::kStoredHero);
            owner->refreshright(hero);
        }
        return true;
    };
}

Ptr<SWCellNode> SWCellNode::create() {
    return makeNode<SWCellNode>();
}

int SWCellNode::count() const {
    return prestigeRows();
}

void SWCellNode::fillSlot(TableViewCell& cell, int element, int column) {
    GameData* data = GameData::getIns();
    const Json::Value row = prestigeTable()[element];
    DT_Actor* record = data->getActorbyIdx(rowInt(row, "id"));
    const int need = rowInt(row, "needPrestige");
    auto picture = Sprite::create("icon/" + record->getHeadId());
    picture->setAnchor({0, 0});
    picture->setPosition(kStep * static_cast<float>(column), 0);
    Sprite* shown = cell.addChild(picture);
    // Read once while the row is filled and then copied into the touch handler. An unlock changes
    // neither the mark nor the mode chosen on touch until refresh() rebuilds the row.
    const bool unlocked = data->yijihuo(rowInt(row, "id"));
    if (unlocked) {
        auto mark = Label::create(kUnlockedMark, "Arial", kMarkSize);
        mark->setAnchor({0, 0});
        mark->setPosition(kMarkPos);
        mark->enableShadow();
        shown->addChild(mark);
    }
    TouchListener* listener = shown->addTouchListener(false);
    listener->onBegan = [this, shown, unlocked, record, need](const Touch& touch) {
        if (!holderShown()) return false;
        if (!touches(*shown, touch)) return false;
        if (UIActorCangku* owner = panel()) {
            owner->setmod(unlocked ? UIActorCangku::kUnlockedHero : UIActorCangku::kLockedHero);
            owner->refreshright(record, need);
        }
        return true;
    };
}

// ---- The panel.

LayoutTable<UIActorCangku> UIActorCangku::layout() {
    // These names tie the layout's nodes and callbacks to the members. The node pointers start as
    // null, which is why the methods below test them before use.
    return {
        {"mi_lidui", &UIActorCangku::mi_lidui},
        {"mi_yaoqing", &UIActorCangku::mi_yaoqing},
        {"mi_jihuo", &UIActorCangku::mi_jihuo},
        {"sp_selete", &UIActorCangku::sp_selete},
        {"nd_sw", &UIActorCangku::nd_sw},
        {"nd_yaoqing", &UIActorCangku::nd_yaoqing},
        {"lb_sw", &UIActorCangku::lb_sw},
        {"lb_name", &UIActorCangku::lb_name},
        {"lb_zizhi", &UIActorCangku::lb_zizhi},
        {"lb_str1", &UIActorCangku::lb_str1},
        {"lb_agi1", &UIActorCangku::lb_agi1},
        {"lb_int1", &UIActorCangku::lb_int1},
        {"lb_wugong1", &UIActorCangku::lb_wugong1},
        {"lb_bigong1", &UIActorCangku::lb_bigong1},
        {"lb_mogong1", &UIActorCangku::lb_mogong1},
        {"lb_wufang1", &UIActorCangku::lb_wufang1},
        {"lb_bifang1", &UIActorCangku::lb_bifang1},
        {"lb_mofang1", &UIActorCangku::lb_mofang1},
        {"lb_putongname", &UIActorCangku::lb_putongname},
        {"lb_bishaname", &UIActorCangku::lb_bishaname},
        {"lb_lidui", &UIActorCangku::lb_lidui},
        {"cb_close", &UIActorCangku::cb_close},
        {"cb_qieyaoqing", &UIActorCangku::cb_qieyaoqing},
        {"cb_qieshengwang", &UIActorCangku::cb_qieshengwang},
        {"cb_lidui", &UIActorCangku::cb_lidui},
        {"cb_yaoqing", &UIActorCangku::cb_yaoqing},
        {"cb_jihuo", &UIActorCangku::cb_jihuo},
    };
}

UIActorCangku::UIActorCangku()
    : rosterSource_(
          kRosterCell,
          [] { return rowsFor(static_cast<int>(GameData::getIns()->actorvec.size()), kRosterPerRow); },
          [this](TableViewCell& cell, int row) { fillRoster(cell, row); }) {}

void UIActorCangku::onEnter() {
    // onEnter() can run again when the node re-enters a scene; without this flag a second dimmer,
    // roster table and pair of grids would be added.
    if (entered_) return;
    entered_ = true;
    setPositionX(static_cast<float>(MainScene::offwidth / 2));
    kit::addDimmer(*this);
    auto roster = TableView::create(&rosterSource_, kRosterSize);
    roster->setDirection(ScrollDirection::Vertical);
    roster->setFillOrder(FillOrder::TopDown);
    roster->setPosition(kRosterPos);
    roster_ = addChild(roster);
    roster_->reloadData();
    showFirst();
    setmod(kRosterHero);
    // The roster table was added at order 0, so the parent of the leave button and the button's
    // caption are raised above it.
    if (mi_lidui && mi_lidui->parent()) mi_lidui->parent()->setLocalZOrder(1);
    if (lb_lidui) lb_lidui->setLocalZOrder(2);
    // Order -1 draws each grid beneath the holder's other children. The holder must be a direct
    // child of the panel for the grid's panel() to find it.
    if (nd_sw) sw_ = nd_sw->addChild(SWCellNode::create(), -1);
    if (nd_yaoqing) cangku_ = nd_yaoqing->addChild(ACangkuCellNode::create(), -1);
    kit::makeModal(*this);
}

void UIActorCangku::fillRoster(TableViewCell& cell, int row) {
    // Each touch handler gets a copy of this pointer list, so it looks up the hero by the order
    // the roster had when the row was filled. That is why roster_ is reloaded after a move.
    std::vector<ActorObj*> roster;
    for (const auto& hero : GameData::getIns()->actorvec) roster.push_back(hero.get());
    for (int i = 0; i < kRosterPerRow; ++i) {
        const int element = row * kRosterPerRow + i;
        // The last row may be short: with 5 heroes at 2 a row, row 2 draws element 4 and stops at
        // 5.
        if (element >= static_cast<int>(roster.size())) break;
        auto icon = createccb<IconHero>("IconHero");
        icon->setdata(roster[static_cast<std::size_t>(element)]);
        icon->showchose(false);
        icon->showname(false);
        icon->setPosition(kRosterX + kRosterStep * static_cast<float>(i), 0);
        IconHero* shown = cell.addChild(icon, 0, kPortraitTag + i);
        TouchListener* listener = shown->addTouchListener(false);
        listener->onBegan = [this, shown, roster, element](const Touch& touch) {
            if (!shown->hitTest(touch.location)) return false;
            refreshright(roster[static_cast<std::size_t>(element)]);
            setmod(kRosterHero);
            return true;
        };
    }
}

void UIActorCangku::showPortrait(const std::string& picture) {
    // The old portrait goes first, so one sprite at most carries kDetailTag and portraits don't
    // pile up.
    removeChildByTag(kDetailTag);
    auto sprite = Sprite::create("icon/" + picture);
    sprite->setPosition(kDetailPos);
    addChild(sprite, 0, kDetailTag);
}

void UIActorCangku::refreshright(ActorObj* hero) {
    // Set before the null test, so passing null also clears the current hero and cb_lidui() then
    // does nothing.
    current_ = hero;
    if (!hero) {
        removeChildByTag(kDetailTag);
        return;
    }
    showPortrait(hero->geticon());
    setText(lb_name, hero->getname());
    setText(lb_zizhi, number(hero->getstarlv()));
    setText(lb_str1, number("%.2f", hero->getstrall() / kPercent));
    setText(lb_agi1, number("%.2f", hero->getagiall() / kPercent));
    setText(lb_int1, number("%.2f", hero->getintall() / kPercent));
    // The array order matters, because the index is passed to setzhuanhuan() to say which grade to
    // show: 0 to 2 are the attacks, 3 to 5 the defences.
    Label* grades[] = {lb_wugong1, lb_bigong1, lb_mogong1, lb_wufang1, lb_bifang1, lb_mofang1};
    for (int i = 0; i < 6; ++i)
        if (grades[i]) hero->setzhuanhuan(grades[i], i);
    DT_Skill* normal = hero->getNormalskill();
    DT_Skill* rage = hero->getBishaskill();
    setText(lb_putongname, normal ? normal->getName() : std::string());
    setText(lb_bishaname, rage ? rage->getName() : std::string());
}

void UIActorCangku::refreshright(DT_Actor* record, int needPrestige) {
    if (!record) return;
    // Remembered for cb_jihuo(). current_ is left alone, so it still names the last owned hero;
    // the mode set along with this call keeps the leave and invite buttons off meanwhile.
    needPrestige_ = needPrestige;
    prestigeHero_ = record->getId();
    if (lb_sw) {
        lb_sw->setText(number(needPrestige));
        // Uses the same limit as cb_jihuo(): having exactly the needed prestige is enough and
        // shows white, one less shows red.
        lb_sw->setColor(GameData::getIns()->getShengwang() >= needPrestige ? colors::kWhite : kit::kRed);
    }
    showPortrait(record->getHeadId());
    setText(lb_name, record->getName());
    setText(lb_zizhi, number(record->getStarLevel()));
    setText(lb_str1, number("%.2f", record->getStrength() / kPercent));
    setText(lb_agi1, number("%.2f", record->getAgile() / kPercent));
    setText(lb_int1, number("%.2f", record->getIntelligence() / kPercent));
    auto grade = [](PROPERTY kind, int ratio, Label* label) {
        if (label) setlabelcolor(kind, static_cast<float>(ratio / kRatioUnit), label);
    };
    grade(PRO_PHYATT, record->getPhyFDmgRatio(), lb_wugong1);
    grade(PRO_PHYATT, record->getKillFDmgRatio(), lb_bigong1);
    grade(PRO_PHYATT, record->getMgcFDmgRatio(), lb_mogong1);
    grade(PRO_PHYDEF, record->getPhyFEptRatio(), lb_wufang1);
    grade(PRO_PHYDEF, record->getKillFEptRatio(), lb_bifang1);
    grade(PRO_PHYDEF, record->getMgcFEptRatio(), lb_mofang1);
    GameData* data = GameData::getIns();
    setText(lb_putongname, data->getSkillbyIdx(record->getNormalAtk())->getName());
    setText(lb_bishaname, data->getSkillbyIdx(record->getRageAtkSkill())->getName());
}

void UIActorCangku::setmod(int mode) {
    if (mode < kRosterHero || mode > kUnlockedHero) return;
    auto enable = [](MenuItem* item, bool on) {
        if (item) item->setEnabled(on);
    };
    // Modes 1 to 3 enable one button each and kUnlockedHero none. The handlers for leaving and
    // inviting don't check the mode themselves, so these states keep them from acting on the wrong
    // kind of hero.
    enable(mi_lidui, mode == kRosterHero);
    enable(mi_jihuo, mode == kLockedHero);
    enable(mi_yaoqing, mode == kStoredHero);
    if (lb_sw) lb_sw->setVisible(mode == kLockedHero || mode == kUnlockedHero);
}

// The details go back to roster element 0 (the leader), as after every move and tab switch.
void UIActorCangku::showFirst() {
    auto& roster = GameData::getIns()->actorvec;
    // An empty roster passes null, which clears the portrait and the current hero.
    refreshright(roster.empty() ? nullptr : roster.front().get());
}

void UIActorCangku::selectTab(Node* sender, bool storage) {
    if (sp_selete && sender) sp_selete->setPosition(sender->position());
    // The details may still show a hero of the tab being left, so they and the buttons return to
    // the roster's first hero before the grids are switched.
    showFirst();
    setmod(kRosterHero);
    // Besides showing one grid, this moves touch handling to it, since holderShown() reads the
    // same visibility.
    if (nd_yaoqing) nd_yaoqing->setVisible(storage);
    if (nd_sw) nd_sw->setVisible(!storage);
    if (storage && mi_yaoqing) mi_yaoqing->setEnabled(false);
}

void UIActorCangku::cb_qieyaoqing(Node* sender) {
    selectTab(sender, true);
}

void UIActorCangku::cb_qieshengwang(Node* sender) {
    selectTab(sender, false);
}

void UIActorCangku::cb_lidui(Node*) {
    if (!current_) return;
    if (current_->isMain()) {
        tip(kLeaderStays, kit::kRed);
        return;
    }
    GameData::getIns()->actorcangku(current_, true);
    // Makes the first roster hero current again. Otherwise the hero just stored would stay current
    // with the leave button enabled, and a second press would store it twice.
    showFirst();
    if (roster_) roster_->reloadData();
    if (cangku_) cangku_->refresh();
}

void UIActorCangku::cb_yaoqing(Node*) {
    GameData* data = GameData::getIns();
    // Tested before the move, so a full roster leaves both lists as they were.
    if (static_cast<int>(data->actorvec.size()) >= GameData::kRosterMax) {
        tip(kRosterFull, kit::kGreen);
        return;
    }
    data->actorcangku(current_, false);
    showFirst();
    // The current hero is now the roster's first, who is already in the roster, so the invite
    // button has to go off until a stored hero is touched.
    if (mi_yaoqing) mi_yaoqing->setEnabled(false);
    if (roster_) roster_->reloadData();
    if (cangku_) cangku_->refresh();
}

void UIActorCangku::cb_jihuo(Node*) {
    GameData* data = GameData::getIns();
    // An id of 0 means no prestige hero has been touched yet. The yijihuo() test keeps a hero who
    // is already unlocked from being granted again.
    if (prestigeHero_ == 0 || data->getShengwang() < needPrestige_ || data->yijihuo(prestigeHero_)) return;
    data->swjihuo.push_back(prestigeHero_);
    data->pushactor(prestigeHero_);
    // Rebuilds the prestige rows so that the mark appears and later touches choose kUnlockedHero.
    if (sw_) sw_->refresh(true);
    if (cangku_) cangku_->refresh();
    setmod(kUnlockedHero);
}

void UIActorCangku::cb_close(Node*) {
    // The handlers above change GameData but don't call save() themselves; the panel does it here,
    // before it closes.
    GameData::getIns()->save(false);
    close();
}

// The tavern, above the page.
void MainScene::calljiuguan() {
    addChild(createccb<UIActorCangku>("UIActorCangku"), kZPanel);
}
