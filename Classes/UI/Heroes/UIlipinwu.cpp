#include "Classes/UI/Heroes/UIlipinwu.h"

#include <algorithm>
#include <string>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Items/DT_Item.h"
#include "Classes/Data/Items/EquipObj.h"
#include "Classes/Data/Items/HaoganItem.h"
#include "Classes/UI/Items/UIBag.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/IconItem.h"
#include "Classes/UI/Widgets/Kit.h"

using namespace vorlan;

namespace {

// The embedded bag's place in the gift house.
constexpr Vec2 kBagAt{500, 0};
// Where the chosen piece stands, and the five spots of a single yield on an arc around it.
constexpr Vec2 kChosenAt{215, 225};
constexpr Vec2 kYieldSpots[] = {{65, 160}, {75, 310}, {215, 373}, {355, 310}, {365, 160}};
// The one-click yield: five icons a row from the top, 100 apart.
constexpr int kRunPerRow = 5;
constexpr float kRunStep = 100, kRunTopY = 600;
constexpr int kOverlayZ = 10;
// The one-click panel lies above the gift house's own parts.
constexpr int kAutoPanelZ = 1;

void tip(const char* text) {
    if (MainScene* main = MainScene::getIns()) main->showtip(text, kit::kRed);
}

// The refusal a decomposition answers, or null when it has none to show.
const char* refusalText(int code) {
    switch (code) {
        case EquipObj::FENJIE_HAS_GEM:
            return "镶嵌宝石无法分解";
        case EquipObj::FENJIE_NO_YUELI:
            return "阅历不足";
        case EquipObj::FENJIE_OVERFLOW:
            return "分解后晶铢会溢出取消操作";
        default:
            return nullptr;
    }
}

// Decomposes a piece of the bag. On success the gifts are listed in `out` and the piece is destroyed here,
// once it has left the bag.
int decompose(EquipObj* piece, std::vector<std::pair<int, int>>& out) {
    out.clear();
    std::unique_ptr<EquipObj> taken;
    return piece->fenjie(out, &taken);
}

}  // namespace

LayoutTable<UIlipinwu> UIlipinwu::layout() {
    return {
        {"lb_yueli", &UIlipinwu::lb_yueli},
        {"lb_jingzhu", &UIlipinwu::lb_jingzhu},
        {"nd_yijian", &UIlipinwu::nd_yijian},
        {"sp_c1", &UIlipinwu::sp_c1},
        {"sp_c2", &UIlipinwu::sp_c2},
        {"sp_c3", &UIlipinwu::sp_c3},
        {"cb_close", &UIlipinwu::cb_close},
        {"cb_duihuan", &UIlipinwu::cb_duihuan},
        {"cb_yijianduihuan", &UIlipinwu::cb_yijianduihuan},
        {"cb_close2", &UIlipinwu::cb_close2},
        {"cb_duihuan2", &UIlipinwu::cb_duihuan2},
        {"choseauto", &UIlipinwu::choseauto},
    };
}

UIlipinwu::UIlipinwu() = default;
UIlipinwu::~UIlipinwu() = default;

void UIlipinwu::onEnter() {
    if (entered_) return;
    entered_ = true;
    holder_ = addChild(Node::create());
    if (nd_yijian) {
        nd_yijian->setVisible(false);
        nd_yijian->setLocalZOrder(kAutoPanelZ);
    }
    kit::addDimmer(*this);
    auto bag = createccb<UIBag>("UIBag");
    bag->setPosition(kBagAt);
    bag->mode = BagMode::Choose;
    // The gift house's own close button serves; the bag's would be a second one beside it.
    if (Node* close = bag->childByName("mu_close")) close->setVisible(false);
    bag_ = addChild(bag);
    bag_->apendgift();
    refresh();
    kit::makeModal(*this);
    if (nd_yijian) {
        // While the one-click panel is open nothing beneath it takes a touch; its own buttons still do.
        TouchListener* panel = nd_yijian->addTouchListener(true);
        Node* shown = nd_yijian;
        panel->onBegan = [shown](const Touch&) { return shown->visibleOnStage(); };
    }
}

bool UIlipinwu::takes(int quality) const {
    switch (quality) {
        case 3:
            return take3_;
        case 4:
            return take4_;
        case 5:
            return take5_;
        default:
            return false;
    }
}

void UIlipinwu::refresh() {
    if (sp_c1) sp_c1->setVisible(take3_);
    if (sp_c2) sp_c2->setVisible(take4_);
    if (sp_c3) sp_c3->setVisible(take5_);
}

EquipObj* UIlipinwu::chosenInBag() const {
    if (!chosen_) return nullptr;
    for (const auto& piece : GameData::getIns()->equipvec)
        if (piece.get() == chosen_) return chosen_;
    return nullptr;
}

void UIlipinwu::chose(EquipObj* piece) {
    holder_->removeAllChildren();
    chosen_ = piece;
    // Only a piece of the bag that the gift house takes can be chosen.
    if (!chosenInBag() || piece->getQuality() < kLowestQuality) {
        clearchose();
        return;
    }
    auto icon = createccb<IconItem>("IconItem");
    icon->setdata(piece);
    icon->showchose(false);
    icon->setPosition(kChosenAt);
    holder_->addChild(icon);
    icon->addtouch(ItemHandler(this, [this](const ShownItem&) { clearchose(); }));
    if (lb_jingzhu) lb_jingzhu->setText(std::to_string(piece->getAllmoney()));
    if (lb_yueli) lb_yueli->setText(std::to_string(piece->getfenjiecostyueli()));
}

void UIlipinwu::clearchose(Node*) {
    holder_->removeAllChildren();
    chosen_ = nullptr;
    if (lb_jingzhu) lb_jingzhu->setText("0");
    if (lb_yueli) lb_yueli->setText("0");
}

void UIlipinwu::addGiftIcon(Node& parent, int id, int count, Vec2 at) {
    auto& stack = shownGifts_.emplace_back(std::make_unique<HaoganItem>());
    stack->init(id, count);
    auto icon = createccb<IconItem>("IconItem");
    icon->setdata(stack.get(), true);
    icon->showchose(false);
    icon->setPosition(at);
    parent.addChild(icon);
}

void UIlipinwu::refillBag() {
    if (bag_) bag_->apendgift();
}

// ---- Single decomposition.

void UIlipinwu::cb_duihuan(Node*) {
    if (!chosen_) return;
    EquipObj* piece = chosenInBag();
    if (!piece) {
        // The piece left the bag since it was chosen (put on, sold): there is nothing to decompose.
        clearchose();
        refillBag();
        return;
    }
    std::vector<std::pair<int, int>> gifts;
    const int code = decompose(piece, gifts);
    if (code != EquipObj::FENJIE_OK) {
        if (const char* text = refusalText(code)) tip(text);
        return;
    }
    clearchose();
    showSingleYield(gifts);
    MainScene::savegame(false);
    refillBag();
}

void UIlipinwu::showSingleYield(const std::vector<std::pair<int, int>>& gifts) {
    const std::size_t spots = std::size(kYieldSpots);
    for (std::size_t i = 0; i < gifts.size() && i < spots; ++i)
        addGiftIcon(*holder_, gifts[i].first, gifts[i].second, kYieldSpots[i]);
}

// ---- One-click decomposition.

void UIlipinwu::cb_yijianduihuan(Node*) {
    if (nd_yijian) nd_yijian->setVisible(true);
}

void UIlipinwu::cb_close2(Node*) {
    if (nd_yijian) nd_yijian->setVisible(false);
}

void UIlipinwu::choseauto(Node* sender) {
    const int tag = sender ? sender->tag() : 0;
    if (tag == 1) {
        take3_ = !take3_;
    } else if (tag == 2) {
        take4_ = !take4_;
    } else {
        take5_ = !take5_;
    }
    refresh();
}

void UIlipinwu::cb_duihuan2(Node*) {
    std::vector<EquipObj*> picked;
    for (const auto& piece : GameData::getIns()->equipvec)
        if (takes(piece->getQuality())) picked.push_back(piece.get());
    if (picked.empty()) return;
    clearchose();
    std::map<int, int> sums;
    std::vector<std::pair<int, int>> gifts;
    for (EquipObj* piece : picked) {
        if (decompose(piece, gifts) != EquipObj::FENJIE_OK) continue;
        for (const auto& [id, count] : gifts) sums[id] += count;
    }
    showRunYield(sums);
    if (nd_yijian) nd_yijian->setVisible(false);
    MainScene::savegame(false);
    refillBag();
}

// The summed yield over everything, highest gift id first; the next touch anywhere takes it away.
void UIlipinwu::showRunYield(const std::map<int, int>& sums) {
    if (Node* old = yieldOverlay()) old->removeFromParent();
    Node* overlay = addChild(Node::create(), kOverlayZ);
    // The overlay keeps the window's bottom as its own, wherever the house stands on the screen.
    overlay->setPositionY(-positionY());
    overlay_ = overlay;
    overlayAlive_ = overlay->watch();
    // The overlay's dimmer starts where the gift house's margin does, kX left of it.
    auto dimmer = LayerColor::create({0, 0, 0, kit::kDimAlpha});
    dimmer->setAnchor({0, 0});
    dimmer->setPosition(-kX, 0);
    overlay->addChild(dimmer, -1);
    int i = 0;
    for (auto it = sums.rbegin(); it != sums.rend(); ++it, ++i) {
        const Vec2 at{static_cast<float>(i % kRunPerRow) * kRunStep,
                      kRunTopY - static_cast<float>(i / kRunPerRow) * kRunStep};
        addGiftIcon(*overlay, it->first, it->second, at);
    }
    TouchListener* listener = overlay->addTouchListener(true);
    listener->onBegan = [overlay](const Touch&) {
        overlay->removeFromParent();
        return true;
    };
}

void UIlipinwu::cb_close(Node*) {
    close();
}

// The main scene's opener of the gift house.
void MainScene::callgiftfenjie() {
    auto house = createccb<UIlipinwu>("UIlipinwu");
    house->setPositionX(offx(UIlipinwu::kX));
    addChild(house, kZPanel);
}
