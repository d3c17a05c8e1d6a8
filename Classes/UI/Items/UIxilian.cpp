/*
 * Draws the equipment panel and turns its buttons into calls on the chosen pieces and the shared
 * game data. A hero from the "xuanzhongjuese" notification enters through refresh, which lists the
 * worn pieces; a tap on a listed icon goes to showright, which branches on mode_ into the refine
 * or the transfer view. The currency buttons branch on the same mode_, and successful actions
 * rebuild the view through showright. The refine modes work on selected_ and the transfer mode on
 * pair_, both bare pointers to the heroes' pieces. onEnter must run before refresh or showright,
 * since it creates the nodes they fill.
 */
#include "Classes/UI/Items/UIxilian.h"

#include <algorithm>
#include <any>
#include <cstdio>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/ActorObj.h"
#include "Classes/Data/Items/DT_Item.h"
#include "Classes/Data/Items/EquipObj.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/IconItem.h"
#include "Classes/UI/Widgets/Kit.h"
#include "Classes/UI/Widgets/UITopHero.h"

using namespace vorlan;

namespace {

using kit::format;
using kit::setShown;
using kit::setText;

constexpr Color3B kNameColour{232, 183, 66};
constexpr Color3B kMagenta{255, 0, 255};
constexpr int kNameSize = 24;
constexpr int kLineSize = 18;
constexpr int kLineStep = kLineSize + 2;
// The two columns of a view: names at y kNameY, icons at kIconY, column c at kColumnX + kColumnStep * c.
constexpr float kColumnX = 355, kColumnStep = 292, kNameY = 370, kIconY = 300;
// The potential columns: the refine view's current and pending sets, the transfer view's two pieces.
constexpr int kPotentialX = 220, kPendingX = 480, kTransferStep = 260, kPotentialY = 180;
constexpr int kLinesTop = 400;
constexpr float kNameOffset = 20, kValueOffset = 150;
// The list of pieces: two a row, rows kListStepY apart from the top.
constexpr float kListX = 60, kListStepX = 110, kListY = 380, kListStepY = 102;
// The grade whose maximum a roll's column shows.
constexpr int kMaxGrade = 3;

// The texts of one mode: price labels, then the gold and soft-currency buttons' captions.
struct ModeTexts {
    const char* costMoney;
    const char* costGold;
    const char* gold;
    const char* money;
};
// Indexed by Mode, so the rows must keep the order of the enum. The prices are plain text: the
// last row repeats kTransferMoney (200000) and kTransferGold (100) and must change together with
// them.
constexpr ModeTexts kModeTexts[] = {
    {"花费20000晶铢", "花费10金币", "金币洗炼", "晶铢洗炼"},
    {"花费10000晶铢", "花费5金币", "金币洗炼", "晶铢洗炼"},
    {"花费200000晶铢", "花费100金币", "金币转移", "晶铢转移"},
};

Label* addLabel(Node& node, const std::string& text, float size, Color3B colour, Vec2 at, Vec2 anchor) {
    auto label = Label::create(text, "Arial", size);
    label->setColor(colour);
    label->setAnchor(anchor);
    label->setPosition(at);
    return node.addChild(label);
}

void tip(const std::string& text, Color3B colour) {
    if (MainScene* main = MainScene::getIns()) main->showtip(text, colour);
}

}  // namespace

LayoutTable<UIxilian> UIxilian::layout() {
    return {
        {"mi_tihuan", &UIxilian::mi_tihuan},       {"lb_tihuan", &UIxilian::lb_tihuan},
        {"sp_selete", &UIxilian::sp_selete},       {"lb_jinbi", &UIxilian::lb_jinbi},
        {"lb_jingzhu", &UIxilian::lb_jingzhu},     {"lb_costjingzhu", &UIxilian::lb_costjingzhu},
        {"lb_costjinbi", &UIxilian::lb_costjinbi}, {"nd_super", &UIxilian::nd_super},
        {"cb_close", &UIxilian::cb_close},         {"cb_suiji", &UIxilian::cb_suiji},
        {"cb_dingxiang", &UIxilian::cb_dingxiang}, {"cb_zhuanyi", &UIxilian::cb_zhuanyi},
        {"cb_tihuan", &UIxilian::cb_tihuan},       {"cb_jinbi", &UIxilian::cb_jinbi},
        {"cb_jingzhu", &UIxilian::cb_jingzhu},     {"cb_jinbimax", &UIxilian::cb_jinbimax},
    };
}

UIxilian::~UIxilian() {
    // cb_tihuan accepts a roll without saving, so this save covers an accepted roll that no later
    // action has saved.
    GameData::getIns()->save(false);
}

void UIxilian::onEnter() {
    // A second entry would add another dimmer, another set of view nodes and another observer, so
    // the set-up runs once per panel.
    if (entered_) return;
    entered_ = true;
    setShown(nd_super, false);
    kit::addDimmer(*this);
    // The three view nodes must exist before refreshfortype below, which reaches showRefine and
    // clears refine_ without a null check. The observer needs them too.
    transfer_ = addChild(Node::create());
    list_ = addChild(Node::create());
    refine_ = addChild(Node::create());
    observe("xuanzhongjuese", [this](const std::any& hero) {
        // The pointer form of any_cast gives null for a payload of another type, so such a
        // notification is ignored. A null hero of the right type passes and leaves the list empty.
        if (auto* const* h = std::any_cast<ActorObj*>(&hero)) refresh(*h);
    });
    kit::makeModal(*this);
    refreshfortype();
}

// pair_ is left as it is: pieces already picked for a transfer stay while another hero's pieces
// are listed, so source and target may come from different heroes. selected_ is dropped, because
// the view that showed it is cleared here.
void UIxilian::refresh(ActorObj* hero) {
    pieces_.clear();
    list_->removeAllChildren();
    refine_->removeAllChildren();
    hero_ = hero;
    selected_ = nullptr;
    if (hero_) {
        // Empty slots are skipped, so an index into pieces_ is a place in the list and not a slot
        // number.
        for (int slot = EQ_WEAPON; slot <= EQ_XIANGLIAN; ++slot)
            if (EquipObj* piece = hero_->getEquip(slot)) pieces_.push_back(piece);
    }
    for (std::size_t i = 0; i < pieces_.size(); ++i) {
        auto icon = createccb<IconItem>("IconItem");
        icon->setdata(pieces_[i]);
        icon->addtouch(this, &UIxilian::showright);
        icon->showchose(false);
        // The remainder gives the column and the integer quotient the row: piece 3 lands in column
        // 1 of row 1, at x 170, y 278.
        icon->setPosition(kListX + kListStepX * static_cast<float>(i % 2),
                          kListY - kListStepY * static_cast<float>(i / 2));
        list_->addChild(icon);
    }
    const bool transferring = mode_ == kTransfer;
    refine_->setVisible(!transferring);
    transfer_->setVisible(transferring);
    showhints();
}

void UIxilian::refreshfortype() {
    const ModeTexts& texts = kModeTexts[mode_];
    setText(lb_costjingzhu, texts.costMoney);
    setText(lb_costjinbi, texts.costGold);
    setText(lb_jinbi, texts.gold);
    setText(lb_jingzhu, texts.money);
    const bool refining = mode_ != kTransfer;
    setShown(mi_tihuan, refining);
    setShown(lb_tihuan, refining);
    setShown(refine_, refining);
    setShown(transfer_, !refining);
    // In the refine modes null clears the selection; in transfer mode it adds nothing and redraws
    // the pair. Going from random to directed therefore loses the selected piece, while a pair
    // survives a visit to the other modes.
    showright(nullptr);
}

void UIxilian::showright(EquipObj* piece) {
    if (mode_ == kTransfer) {
        showTransfer(piece);
    } else {
        showRefine(piece);
    }
    showhints();
}

// Until there is something to compare, the right-hand side says what to do, or why there is nothing.
void UIxilian::showhints() {
    const bool transferring = mode_ == kTransfer;
    // A pair picked from an earlier hero still gives the transfer view something to show, so in
    // that mode both lists must be empty. At most one hint is shown: the other two need this to be
    // false and differ in the mode.
    const bool nothing = pieces_.empty() && (!transferring || pair_.empty());
    const std::pair<const char*, bool> hints[] = {
        {"lb_empty", nothing},
        {"lb_pick", !nothing && !transferring && !selected_},
        {"lb_pickpair", !nothing && transferring && pair_.empty()},
    };
    for (auto [name, shown] : hints) {
        if (Node* hint = childByName(name)) hint->setVisible(shown);
    }
}

void UIxilian::addPieceHead(Node* node, EquipObj* piece, int column, bool tappable) {
    const float x = kColumnX + kColumnStep * static_cast<float>(column);
    addLabel(*node, format("%s+%d", piece->getname().c_str(), piece->getLv()), kNameSize, kNameColour,
             {x, kNameY}, {0.5f, 0.5f});
    auto icon = createccb<IconItem>("IconItem");
    icon->setdata(piece);
    if (tappable) icon->addtouch(this, &UIxilian::removezhuanyi);
    icon->showchose(false);
    icon->setPosition(x, kIconY);
    node->addChild(icon);
}

void UIxilian::showRefine(EquipObj* piece) {
    selected_ = piece;
    refine_->removeAllChildren();
    if (!piece) return;
    // The same piece heads both columns, the left for its current potentials and the right for the
    // pending ones. Without a pending roll newprovec is empty, and the right column shows the head
    // alone.
    for (int column = 0; column < 2; ++column) addPieceHead(refine_, piece, column, false);
    addqianneng(refine_, kPotentialX, kPotentialY, piece->provec, piece, false);
    addqianneng(refine_, kPendingX, kPotentialY, piece->newprovec, piece, true);
}

// A target must be another piece of the same slot whose level limit and quality are not lower.
bool UIxilian::acceptsTarget(const EquipObj& piece) const {
    // Reads the front of pair_, so the pair must not be empty; showTransfer asks at size one.
    // Against a source with level limit 40 and quality 3, a piece of the same slot with 50 and 3
    // passes, one with 50 and 2 fails. The identity test also protects transfer, which clears the
    // source after copying: one piece in both places would lose its potentials.
    const EquipObj& source = *pair_.front();
    return &piece != &source && piece.gettype() == source.gettype() &&
           piece.getlvlimit() >= source.getlvlimit() && piece.getQuality() >= source.getQuality();
}

void UIxilian::showTransfer(EquipObj* piece) {
    if (piece) {
        // The first piece becomes the source without a test and the second the target. A piece
        // that does not qualify, or a third one, leaves the pair unchanged and the view is simply
        // redrawn.
        if (pair_.empty()) {
            pair_.push_back(piece);
        } else if (pair_.size() == 1 && acceptsTarget(*piece)) {
            pair_.push_back(piece);
        }
    }
    transfer_->removeAllChildren();
    for (std::size_t j = 0; j < pair_.size(); ++j) {
        EquipObj* held = pair_[j];
        addPieceHead(transfer_, held, static_cast<int>(j), true);
        addqianneng(transfer_, kPotentialX + kTransferStep * static_cast<int>(j), kPotentialY, held->provec,
                    held, false);
    }
}

void UIxilian::removezhuanyi(EquipObj* piece) {
    // Removing the source also drops the target, which was accepted by comparison with that
    // source. Removing the target keeps the source waiting for another.
    if (pair_.size() == 1 || (!pair_.empty() && piece == pair_.front())) {
        pair_.clear();
    } else if (pair_.size() == 2 && piece == pair_.back()) {
        pair_.pop_back();
    }
    showright(nullptr);
}

void UIxilian::addqianneng(Node* node, int x, int y, const ProList& list, EquipObj* piece, bool showmax) {
    if (!node || !piece || list.empty()) return;
    const float nameX = static_cast<float>(x) + kNameOffset;
    const float valueX = static_cast<float>(x) + kValueOffset;
    // y counts down from kLinesTop, while the scene's y grows upwards. With y 180 the header
    // stands at 220 and the first two potentials at 200 and 180; with x 220 the names start at 240
    // and the values end at 370, where the maximum begins.
    float line = static_cast<float>(kLinesTop - y);
    addLabel(*node, format("[潜能]   %d/%d", piece->getPotentsize(), piece->getMaxNumPotentiality()),
             kLineSize, kMagenta, {nameX, line}, {0, 0});
    for (std::size_t i = 0; i < list.size(); ++i) {
        line -= kLineStep;
        const PROPERTY kind = list[i].key;
        addLabel(*node, ItemBase::getnamebyPROPERTY(kind), kLineSize, kMagenta, {nameX, line}, {0, 0});
        addLabel(*node, ItemBase::getvaulebyPROPERTY(kind, list[i].vaule), kLineSize, kMagenta,
                 {valueX, line}, {1, 0});
        if (!showmax) continue;
        // The maximum reads in the same unit as the value beside it.
        const int most = piece->getpromax(static_cast<int>(i), kMaxGrade);
        addLabel(*node, "(最大+" + ItemBase::getvaulebyPROPERTY(kind, most) + ")", kLineSize, kit::kRed,
                 {valueX, line}, {0, 0});
    }
}

void UIxilian::switchMode(Mode mode, Node* sender) {
    setShown(nd_super, mode == kDirected);
    // Must be set before refreshfortype, which picks the captions and views by it.
    mode_ = mode;
    // The button's position is copied without conversion, so marker and mode buttons must share
    // one coordinate space.
    if (sp_selete && sender) sp_selete->setPosition(sender->position());
    refreshfortype();
}

void UIxilian::cb_suiji(Node* sender) {
    switchMode(kRandom, sender);
}

void UIxilian::cb_dingxiang(Node* sender) {
    switchMode(kDirected, sender);
}

void UIxilian::cb_zhuanyi(Node* sender) {
    switchMode(kTransfer, sender);
}

void UIxilian::cb_jinbi(Node*) {
    if (mode_ == kTransfer) {
        transfer(true);
    } else {
        refine(true);
    }
}

void UIxilian::cb_jingzhu(Node*) {
    if (mode_ == kTransfer) {
        transfer(false);
    } else {
        refine(false);
    }
}

// A refine of the selected piece, paid by the piece. A directed refine of a piece without potentials
// would only pay for an empty roll, so it is refused before anything is paid.
void UIxilian::refine(bool gold) {
    // With nothing selected, nothing is paid or saved and the view is just redrawn.
    if (selected_) {
        if (mode_ == kDirected && selected_->provec.empty()) {
            tip(kCannotRefine, kit::kGreen);
            return;
        }
        // Any mode but kRandom counts as directed here. That holds because the currency buttons
        // send kTransfer to transfer instead.
        const bool done = mode_ == kRandom ? selected_->randxilian(gold) : selected_->fixxilian(gold);
        if (!done) {
            tip(kCannotRefine, kit::kGreen);
            return;
        }
        GameData::getIns()->save(false);
    }
    showright(selected_);
}

// Moves the source's potentials onto the target. Without two pieces, without potentials to move or
// without the price it does nothing.
void UIxilian::transfer(bool gold) {
    if (pair_.size() != 2 || pair_.front()->provec.empty()) return;
    GameData* data = GameData::getIns();
    // A balance equal to the price is enough: 100 gold passes, 99 does not. The test stands before
    // the payment because nothing after it can refuse.
    if (gold ? data->getRmbMoney() < kTransferGold : data->getMoney() < kTransferMoney) return;
    if (gold) {
        data->addrmbmoney(-kTransferGold);
    } else {
        data->addmoney(-kTransferMoney);
    }
    EquipObj* source = pair_.front();
    EquipObj* target = pair_.back();
    // Pending rolls of both pieces are dropped, or one could still be accepted later over the
    // result of the transfer.
    target->newprovec.clear();
    source->newprovec.clear();
    // The target's own potentials are replaced, not merged. The copy must come before the source
    // is cleared.
    target->provec = source->provec;
    source->provec.clear();
    pair_.clear();
    data->save(false);
    showright(nullptr);
}

void UIxilian::cb_jinbimax(Node*) {
    if (!selected_) return;
    // The empty test comes first, so fixxilianmax is not called for a piece without potentials.
    if (selected_->provec.empty() || !selected_->fixxilianmax()) {
        tip(kCannotRefine, kit::kGreen);
        return;
    }
    showright(selected_);
    GameData::getIns()->save(false);
}

void UIxilian::cb_tihuan(Node*) {
    if (!selected_) return;
    selected_->xiliansure();
    showright(selected_);
}

void UIxilian::cb_close(Node*) {
    // Takes back the showtophero(true) of callxilian. Without a main scene the panel still closes.
    if (MainScene* main = MainScene::getIns()) main->showtophero(false);
    close();
}

// The main scene's opener of the refine panel.
void MainScene::callxilian() {
    if (tophero()) tophero()->settype(0);
    auto panel = createccb<UIxilian>("UIxilian");
    panel->setPositionX(offx(UIxilian::kX));
    addChild(panel, kZPanel);
    showtophero(true);
}
