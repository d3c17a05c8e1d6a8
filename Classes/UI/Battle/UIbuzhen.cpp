/*
 * Edits the formations held in the game data through a modal panel. Two indexes there steer it:
 * tempzhenxing is the formation on view, currentzhenxing the one in use. Choosing, enabling,
 * levelling and moving heroes change those indexes or the viewed record directly, and refresh()
 * then rebuilds texts, markers, grid and portraits from the data. The small maps depend only on
 * which cells are open, so refreshlv() runs just on entry and after a level-up. Closed cells are
 * found by comparing getopen() with the opening order in the formation table.
 */
#include "Classes/UI/Battle/UIbuzhen.h"

#include <json/json.h>

#include <any>
#include <cmath>
#include <cstdio>
#include <memory>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Records/DT_zhenxing.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/IconHero.h"
#include "Classes/UI/Widgets/Kit.h"
#include "engine/base/Notifications.h"

using namespace vorlan;

namespace {

constexpr Color3B kBlue{0, 0, 255};
constexpr Color3B kLockGrey{92, 92, 92};
constexpr const char* kOpenCell = "copy/picked_grid_bg.png";
constexpr const char* kLockedCell = "copy/lock_grid_bg.png";
constexpr const char* kMiniCell = "copy/grid_position.png";
constexpr const char* kEmptyTip = "阵型不能为空";
constexpr Vec2 kLockCaption{64, 45};
constexpr float kLockCaptionSize = 18;
constexpr float kMiniStep = 21, kMiniOffset = 20;

std::string printed(const char* format, const std::string& text, int n) {
    // Text that does not fit is cut at 511 bytes; snprintf still ends the string with a null.
    char out[512];
    std::snprintf(out, sizeof out, format, text.c_str(), n);
    return out;
}
std::string printed(const char* format, int n) {
    char out[128];
    std::snprintf(out, sizeof out, format, n);
    return out;
}

// The formation's whole opening order (five cells) from the formation table; empty when the table is
// damaged or lacks the formation.
std::vector<int> openingOrder(const DT_zhenxing& formation) {
    std::vector<int> order;
    const Json::Value* table = GameData::getIns()->table("Data/DT_zhenxing");
    if (!table || !table->isArray()) return order;
    for (const Json::Value& record : *table) {
        // The type of id is tested before asInt(), so a record without a whole-number id is
        // skipped rather than converted.
        if (!record.isObject() || !record["id"].isIntegral() || record["id"].asInt() != formation.getId())
            continue;
        for (const Json::Value& cell : record["opensort"]) {
            // Entries that are not cell numbers are dropped one by one, so a partly bad record
            // gives a shorter order instead of none.
            if (cell.isIntegral() && cell.asInt() >= 0 && cell.asInt() < DT_zhenxing::kCells)
                order.push_back(cell.asInt());
        }
        break;
    }
    return order;
}

// The index of the centre nearest to v (truncated distances; the earlier centre wins a tie).
int nearest(float v, const int (&centres)[3]) {
    // With the centres 47, 182 and 317, v = 114.5 is 67.5 from the first two. Both distances
    // truncate to 67, the strict comparison below keeps the earlier one, and the result is 0. At v
    // = 115 they are 68 and 67, which gives 1.
    int best = 0;
    int bestDistance = static_cast<int>(std::fabs(v - static_cast<float>(centres[0])));
    for (int i = 1; i < 3; ++i) {
        const int d = static_cast<int>(std::fabs(v - static_cast<float>(centres[i])));
        if (d < bestDistance) best = i, bestDistance = d;
    }
    return best;
}

void tip(const std::string& text) {
    if (MainScene* main = MainScene::getIns()) main->showtip(text, kit::kRed);
}

}  // namespace

LayoutTable<UIbuzhen> UIbuzhen::layout() {
    return {
        {"nd_left", &UIbuzhen::nd_left},       {"lb_name", &UIbuzhen::lb_name},
        {"lb_des", &UIbuzhen::lb_des},         {"lb_lv", &UIbuzhen::lb_lv},
        {"lb_yueli", &UIbuzhen::lb_yueli},     {"lb_use", &UIbuzhen::lb_use},
        {"mi_shengji", &UIbuzhen::mi_shengji}, {"mi_qiyong", &UIbuzhen::mi_qiyong},
        {"sp_chose", &UIbuzhen::sp_chose},     {"sp_gou", &UIbuzhen::sp_gou},
        {"cb_shengji", &UIbuzhen::cb_shengji}, {"cb_use", &UIbuzhen::cb_use},
        {"cb_chose", &UIbuzhen::cb_chose},     {"cb_close", &UIbuzhen::cb_close},
    };
}

// Saving here rather than in cb_close() writes the edits whichever way the panel is destroyed.
UIbuzhen::~UIbuzhen() {
    GameData::getIns()->save(false);
}

void UIbuzhen::onEnter() {
    // A second entry would add another pair of layers and another observer, so the set-up runs
    // once.
    if (entered_) return;
    entered_ = true;
    kit::makeModal(*this);
    kit::addDimmer(*this);
    auto minimaps = Node::create();
    minimaps_ = addChild(minimaps);
    if (sp_gou) sp_gou->setLocalZOrder(1);
    auto portraits = Node::create();
    portraits_ = addChild(portraits, 1);
    GameData* data = GameData::getIns();
    // Each opening starts on the formation in use. This must come before refresh(), which reads
    // tempzhenxing.
    data->tempzhenxing = data->currentzhenxing;
    refresh();
    refreshlv();
    observe("xuanzhongjuese", [this](const std::any& hero) {
        // The pointer form of any_cast yields null for a payload of another type, so such a
        // notification is ignored instead of throwing.
        if (auto* const* h = std::any_cast<ActorObj*>(&hero)) creaticon(*h);
    });
}

// Index 4 is column 1 of row 1: x = 500 + 100 = 600 and y = 390 - 90 = 300.
Vec2 UIbuzhen::listBase(int index) {
    return {kListX + static_cast<float>(index % 3) * kListStepX,
            kListY - static_cast<float>(index / 3) * kListStepY};
}

void UIbuzhen::refresh() {
    // The portraits live in their own layer, which clearing the grid cells does not touch, so they
    // are removed here. Without a viewed formation they stay removed and the other nodes keep
    // their last state.
    if (portraits_) portraits_->removeAllChildren();
    GameData* data = GameData::getIns();
    DT_zhenxing* formation = data->gettempzheng();
    if (!formation) return;
    showTexts(*formation);
    // The enable button and its label show only while the viewed formation differs from the one in
    // use.
    const bool inUse = data->tempzhenxing == data->currentzhenxing;
    if (mi_qiyong) mi_qiyong->setVisible(!inUse);
    if (lb_use) lb_use->setVisible(!inUse);
    // sp_chose marks the slot of the viewed formation and sp_gou that of the one in use; with both
    // on one slot, sp_gou sits 10 lower.
    if (sp_chose) sp_chose->setPosition(listBase(data->tempzhenxing));
    if (sp_gou) {
        Vec2 gou = listBase(data->currentzhenxing);
        sp_gou->setPosition(gou.x, gou.y - kGouDrop);
    }
    showGrid(*formation);
    showHints(*formation);
    // Posted last, when the formation data and this panel already agree.
    Notifications::shared().post("refreshheroicon");
}

// Two lines under the grid, each while it helps: with every open cell taken, that a hero leaves by being
// dragged out of the grid; with cells still closed, that their plaques count the formation's level.
void UIbuzhen::showHints(const DT_zhenxing& formation) {
    const int open = static_cast<int>(formation.getopen().size());
    if (Node* full = childByName("lb_full")) full->setVisible(formation.getsize() >= open);
    // When the table gives no order its size is 0, so this hint stays hidden.
    if (Node* locked = childByName("lb_locked"))
        locked->setVisible(open < static_cast<int>(openingOrder(formation).size()));
}

void UIbuzhen::showTexts(DT_zhenxing& formation) {
    const int lv = formation.getLv();
    if (lb_name) lb_name->setText(printed("%s LV.%d", formation.getName(), lv));
    if (lb_des) lb_des->setText(printed("%s+%d", formation.getDes(), formation.getvaule()));
    // Each requirement has its own line, blue when met and red when not; the level-up button below
    // needs both.
    if (lb_lv) {
        lb_lv->setText(printed("升级需要人物等级%d级", formation.getxuqiulv()));
        lb_lv->setColor(formation.canshengjilv() ? kBlue : kit::kRed);
    }
    if (lb_yueli) {
        lb_yueli->setText(printed("升级需要阅历%d", formation.getyueli()));
        lb_yueli->setColor(formation.canshengjiyueli() ? kBlue : kit::kRed);
    }
    if (mi_shengji) mi_shengji->setEnabled(formation.canshengjilv() && formation.canshengjiyueli());
}

void UIbuzhen::showGrid(DT_zhenxing& formation) {
    if (!nd_left) return;
    // All nine cells are emptied first, because a cell open in the formation viewed before may be
    // closed or unused in this one.
    for (int c = 0; c < DT_zhenxing::kCells; ++c)
        if (Node* cell = nd_left->childByTag(c)) cell->removeAllChildren();
    const std::vector<int> open = formation.getopen();
    for (int c : open) {
        Node* cell = nd_left->childByTag(c);
        if (!cell) continue;
        auto back = Sprite::create(kOpenCell);
        back->setAnchor({0, 0});
        cell->addChild(back);
        if (ActorObj* hero = formation.findactorbypos(c)) addPortrait(hero, c, formation);
    }
    const std::vector<int> order = openingOrder(formation);
    // The closed cells take the last levels of kOpenLevels. With five cells in the order and three
    // open, closed is 2 and j starts at 1, so order[3] shows level 7 and order[4] level 10. This
    // relies on the open cells being the first entries of the order. With more than three closed,
    // j starts below 0 and no plaque is drawn.
    const int closed = static_cast<int>(order.size()) - static_cast<int>(open.size());
    int j = 3 - closed;
    for (std::size_t k = open.size(); k < order.size() && j >= 0 && j < 3; ++k, ++j) {
        Node* cell = nd_left->childByTag(order[k]);
        // The loop header still advances k and j here, so the later cells keep their own levels.
        if (!cell) continue;
        auto back = Sprite::create(kLockedCell);
        back->setAnchor({0, 0});
        cell->addChild(back);
        auto caption = Label::create(printed("%d级开启", kOpenLevels[j]), "Arial", kLockCaptionSize);
        caption->setColor(kLockGrey);
        caption->setPosition(kLockCaption);
        cell->addChild(caption);
    }
}

// The cell's position in nd_left is used as it is in the portrait layer, so a portrait sits on its
// cell only while both nodes share an origin.
void UIbuzhen::addPortrait(ActorObj* hero, int cell, DT_zhenxing& formation) {
    Node* cellNode = nd_left->childByTag(cell);
    auto icon = createccb<IconHero>("IconHero");
    icon->setPosition(cellNode->position().x - kPortraitOffset, cellNode->position().y - kPortraitOffset);
    icon->setdata(hero);
    icon->showname(false);
    icon->showchose(false);
    IconHero* portrait = portraits_->addChild(icon);
    // The selection frame stays hidden, so the drag listens on the portrait and hit-tests the frame's
    // rectangle.
    TouchListener* drag = portrait->addTouchListener(true);
    // The drop edits the formation this portrait was drawn from, held by pointer, and does not
    // look up the viewed index again.
    DT_zhenxing* viewed = &formation;
    drag->onBegan = [portrait](const Touch& touch) {
        Node* frame = portrait->sp_chose ? static_cast<Node*>(portrait->sp_chose) : portrait;
        const Vec2 at = frame->toLocal(touch.location);
        const Size size = frame->contentSize();
        // Refusing a touch outside the frame leaves this portrait out of the drag.
        if (at.x < 0 || at.y < 0 || at.x > size.width || at.y > size.height) return false;
        // Raises the dragged portrait over its neighbours; the rebuild after the drop discards the
        // raised order with the portrait.
        portrait->setLocalZOrder(1);
        return true;
    };
    drag->onMoved = [portrait](const Touch& touch) {
        // Moving by the step since the last event keeps the grabbed point under the finger instead
        // of jumping to the portrait's origin.
        const Vec2 step = touch.location - touch.previous;
        portrait->setPosition(portrait->position().x + step.x, portrait->position().y + step.y);
    };
    drag->onEnded = [this, portrait, cell, viewed](const Touch&) { dropped(*portrait, cell, viewed); };
}

int UIbuzhen::cellAt(Vec2 p) {
    // The bounds come first because nearest() finds a centre for points far off the grid too.
    if (p.x > kGridHigh || p.x < kGridLow || p.y > kGridHigh || p.y < kGridLow) return -1;
    const int column = 2 - nearest(p.x, kColumnCentres);
    const int row = 2 - nearest(p.y, kRowCentres);
    // Cells count down each column, starting from the right-hand one. A portrait released at (180,
    // 330) is nearest to x centre 182 and y centre 321, so column is 1, row is 0 and the cell is
    // 3.
    return column * 3 + row;
}

void UIbuzhen::dropped(Node& portrait, int cell, DT_zhenxing* formation) {
    const int target = cellAt(portrait.position());
    if (target < 0) {
        // The last hero cannot be dragged out: the formation stays as it is and the tip explains
        // why. Otherwise a null hero empties the cell. In each case, also for a drop on the same
        // cell, the later refresh() puts the portraits where the data says.
        if (formation->getsize() > 1) {
            formation->append(nullptr, cell);
        } else {
            tip(kEmptyTip);
        }
    } else if (target != cell) {
        formation->exchange(cell, target);
    }
    // The portraits are rebuilt after this touch is over: this one is still handling it.
    scheduleOnce([this] { refresh(); }, 0);
}

void UIbuzhen::refreshlv() {
    if (!minimaps_) return;
    minimaps_->removeAllChildren();
    auto& formations = *GameData::getIns()->getzhenxing();
    for (std::size_t i = 0; i < formations.size(); ++i) {
        const Vec2 base = listBase(static_cast<int>(i));
        for (int b : formations[i]->getopen()) {
            auto mark = Sprite::create(kMiniCell);
            // Uses the cell numbering of cellAt(). Cell 5 is column 1, row 2, so its mark lies at
            // base.x + 20 - 21 and base.y + 20 - 42.
            mark->setPosition(base.x + kMiniOffset - static_cast<float>(b / 3) * kMiniStep,
                              base.y + kMiniOffset - static_cast<float>(b % 3) * kMiniStep);
            minimaps_->addChild(mark);
        }
    }
}

void UIbuzhen::creaticon(ActorObj* hero) {
    DT_zhenxing* formation = GameData::getIns()->gettempzheng();
    // A hero already placed is left where it is, so one hero cannot take two cells this way.
    if (!formation || !hero || formation->includeactor(hero)) return;
    // The hero takes the first empty cell in the order getopen() lists them; with none empty the
    // formation does not change.
    for (int c : formation->getopen()) {
        if (formation->findactorbypos(c) == nullptr) {
            formation->append(hero, c);
            break;
        }
    }
    refresh();
}

void UIbuzhen::cb_shengji(Node*) {
    if (DT_zhenxing* formation = GameData::getIns()->gettempzheng()) formation->shengji();
    // A level-up can open a cell, which the small maps show as well as the grid.
    refreshlv();
    refresh();
}

void UIbuzhen::cb_use(Node*) {
    GameData* data = GameData::getIns();
    data->currentzhenxing = data->tempzhenxing;
    refresh();
}

void UIbuzhen::cb_chose(Node* sender) {
    if (!sender) return;
    auto& formations = *GameData::getIns()->getzhenxing();
    // The buttons are tagged from 1: tag 1 picks formation 0. A tag without a formation behind it
    // is ignored, which keeps tempzhenxing a valid index.
    const int index = sender->tag() - 1;
    if (index < 0 || index >= static_cast<int>(formations.size())) return;
    GameData::getIns()->tempzhenxing = index;
    refresh();
}

void UIbuzhen::cb_close(Node*) {
    if (MainScene* main = MainScene::getIns()) main->showtophero(false);
    close();
}
