/*
 * Shows the stored pets as a list of icons beside the details of one of them, and lets that pet be
 * taken out or sold. The table reads petcangkuvec directly whenever it asks for rows, so each
 * change to that list here is followed by reloadData. A tap on an icon, or refresh() with its
 * first stored pet, sets curpet; both actions work on it and first ask showingStored. Afterwards
 * curpet is dropped and the details move to the front of the list.
 */
#include "Classes/UI/Pets/UIPetCangku.h"

#include <algorithm>
#include <cstdio>

#include "Classes/Common/CommonHelper.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Pets/PetObj.h"
#include "Classes/UI/Pets/PetSkillTable.h"
#include "Classes/UI/Pets/UIPet.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/AniSprite.h"
#include "Classes/UI/Widgets/EquipDetil.h"
#include "Classes/UI/Widgets/Kit.h"

using namespace vorlan;

namespace {

void tip(const std::string& text, Color3B colour) {
    if (MainScene* main = MainScene::getIns()) main->showtip(text, colour);
}

// Compares addresses and never looks into the pet, so it can also be asked about a pointer whose
// pet has since been released.
bool stored(const PetObj* pet) {
    if (!pet) return false;
    const auto& list = GameData::getIns()->petcangkuvec;
    return std::any_of(list.begin(), list.end(), [pet](const auto& p) { return p.get() == pet; });
}

// A touch that begins inside the node's own picture.
bool inside(const Node& node, const Touch& touch) {
    // The touch is brought into the node's own coordinates, so its place and scale are accounted
    // for; the edges count as inside.
    const Vec2 p = node.toLocal(touch.location);
    const Size s = node.contentSize();
    return p.x >= 0 && p.y >= 0 && p.x <= s.width && p.y <= s.height;
}

}  // namespace

LayoutTable<UIPetCangku> UIPetCangku::layout() {
    return {
        {"lb_lv", &UIPetCangku::lb_lv},
        {"lb_name", &UIPetCangku::lb_name},
        {"lb_exp", &UIPetCangku::lb_exp},
        {"lb_jexp", &UIPetCangku::lb_jexp},
        {"lb_manli", &UIPetCangku::lb_manli},
        {"lb_lingmin", &UIPetCangku::lb_lingmin},
        {"lb_zhihui", &UIPetCangku::lb_zhihui},
        {"lb_tizhi", &UIPetCangku::lb_tizhi},
        {"lb_jinhualv", &UIPetCangku::lb_jinhualv},
        {"lb_pinzhi", &UIPetCangku::lb_pinzhi},
        {"sp_exp", &UIPetCangku::sp_exp},
        {"sp_jexp", &UIPetCangku::sp_jexp},
        {"sp_manli", &UIPetCangku::sp_manli},
        {"sp_lingmin", &UIPetCangku::sp_lingmin},
        {"sp_zhihui", &UIPetCangku::sp_zhihui},
        {"sp_tizhi", &UIPetCangku::sp_tizhi},
        {"nd_state", &UIPetCangku::nd_state},
        {"cb_close", &UIPetCangku::cb_close},
        {"cb_chuku", &UIPetCangku::cb_chuku},
        {"cb_maichu", &UIPetCangku::cb_maichu},
    };
}

UIPetCangku::~UIPetCangku() {
    // The table uses this object as its source and must not call it once it is being destroyed.
    if (tv_pets) tv_pets->setSource(nullptr);
}

void UIPetCangku::onEnter() {
    if (entered_) return;
    entered_ = true;
    for (Label* label : {lb_manli, lb_lingmin, lb_zhihui, lb_tizhi, lb_exp, lb_jexp, lb_name, lb_lv})
        if (label) label->setLocalZOrder(1);
    // Same order as the labels passed to fillBars, with zhihui before lingmin.
    Sprite* const pictures[] = {sp_exp, sp_jexp, sp_manli, sp_zhihui, sp_lingmin, sp_tizhi};
    for (int i = 0; i < petkit::BAR_COUNT; ++i)
        bars[static_cast<std::size_t>(i)] = petkit::makeBar(pictures[i]);
    sp_exp = sp_jexp = sp_manli = sp_zhihui = sp_lingmin = sp_tizhi = nullptr;
    // Has to exist before refresh(), because refresh(PetObj*) returns at once without it and no
    // pet would be shown.
    nd_detail = addChild(Node::create());
    auto table = TableView::create(this, kListView);
    table->setDirection(ScrollDirection::Vertical);
    table->setFillOrder(FillOrder::TopDown);
    table->setPosition(kListAt);
    tv_pets = addChild(table);
    refresh();
    tv_pets->reloadData();
    kit::addDimmer(*this);
    kit::makeModal(*this);
}

// All three must hold: the panel exists, it is visible, and curpet is still in the warehouse.
// curpet alone is not enough, as it is not cleared when refresh() finds the list empty.
bool UIPetCangku::showingStored() const {
    return nd_state && nd_state->visible() && stored(curpet);
}

void UIPetCangku::refresh() {
    const auto& list = GameData::getIns()->petcangkuvec;
    // An empty warehouse says how pets come into it.
    if (Node* hint = childByName("lb_empty")) hint->setVisible(list.empty());
    if (list.empty()) {
        // A hidden nd_state also makes showingStored false, so taking out and selling do nothing
        // while the warehouse is empty.
        if (nd_state) nd_state->setVisible(false);
        if (nd_detail) nd_detail->removeAllChildren();
        return;
    }
    if (nd_state) nd_state->setVisible(true);
    refresh(list.front().get());
}

void UIPetCangku::refresh(PetObj* pet) {
    if (!pet || !nd_detail) return;
    // Clears the previous pet's figure, skill list, learnable grid and open popups together, since
    // all of them hang under nd_detail.
    nd_detail->removeAllChildren();
    curpet = pet;
    const Color3B colour = petkit::qualityColour(*pet);
    auto figure = createanisprite(petkit::standName(pet->getacionid()), true, false, true, 0);
    figure->setScale(1);
    figure->setAnchor({0.5f, 0});
    figure->setPosition(kFigureAt);
    nd_detail->addChild(figure);

    char text[64];
    if (lb_lv) {
        lb_lv->setColor(colour);
        std::snprintf(text, sizeof text, "LV.%d", pet->getLv());
        lb_lv->setText(text);
    }
    if (lb_name) {
        lb_name->setText(pet->getname());
        lb_name->setColor(colour);
    }
    if (lb_pinzhi) {
        std::snprintf(text, sizeof text, "%d星", pet->getquality());
        lb_pinzhi->setText(text);
        lb_pinzhi->setColor(colour);
    }
    if (lb_jinhualv) lb_jinhualv->setText(itoa(pet->getJLv()));
    petkit::fillBars(bars, {lb_exp, lb_jexp, lb_manli, lb_zhihui, lb_lingmin, lb_tizhi}, *pet);

    const int n = static_cast<int>(pet->skillvec.size());
    // One row is added to the whole division, so a pet without skills still gets a container one
    // row high.
    const float height = static_cast<float>((n / kPerRow + 1) * static_cast<int>(kSkillRow));
    auto view = ScrollView::create(kSkillView);
    view->setDirection(ScrollDirection::Vertical);
    view->setContainerSize({kSkillView.width, height});
    // Puts the top of the content at the top of the view, so the first skills are visible before
    // any scrolling.
    view->setContentOffset({0, kSkillView.height - height});
    view->setPosition(kSkillViewAt);
    ScrollView* list = nd_detail->addChild(view);
    Node* holder = nd_detail;
    for (int i = 0; i < n; ++i) {
        // Copied, so the tap handler opens the skill and number that were drawn, independent of
        // later changes to skillvec.
        const PetSkillSlot slot = pet->skillvec[static_cast<std::size_t>(i)];
        if (!slot.first) continue;
        const Vec2 at{static_cast<float>(i % kPerRow) * kSkillColumn + kSkillX,
                      height - static_cast<float>(i / kPerRow) * kSkillRow - kSkillDrop};
        petkit::addSkillIcon(*list->container(), *slot.first, at, [holder, list, slot](Sprite& icon) {
            auto popup = createccb<EquipDetil>("EquipDetil");
            popup->setdata(slot.first, slot.second);
            // The icon's position is relative to the scrolled content, so the vertical offset is
            // added to follow it: an icon at 150 with an offset of -85 counts as 65. The list
            // scrolls only vertically, so x needs none.
            popup->setPosition(icon.positionX() + kSkillDetailRight,
                               icon.positionY() + list->contentOffset().y);
            holder->addChild(popup);
        });
    }

    auto learnable = PetSkillTable::create();
    // False asks for the current evolution level, not the one after.
    learnable->setdata(pet, false, kLearnableColumns);
    learnable->setPosition(kLearnableAt);
    nd_detail->addChild(learnable);
}

int UIPetCangku::cellCount(TableView&) {
    const int n = static_cast<int>(GameData::getIns()->petcangkuvec.size());
    // A partly filled last row counts as a whole one, and an empty warehouse has no rows.
    return n / kPerRow + (n % kPerRow != 0 ? 1 : 0);
}

Size UIPetCangku::cellSize(TableView&) {
    return kCellSize;
}

TableViewCell* UIPetCangku::cellAt(TableView& table, int row) {
    TableViewCell* cell = table.freshCell();
    cell->removeAllChildren();
    const auto& list = GameData::getIns()->petcangkuvec;
    for (int i = 0; i < kPerRow; ++i) {
        const std::size_t at = static_cast<std::size_t>(row) * kPerRow + static_cast<std::size_t>(i);
        // Positions only grow along the row, so the first one past the end finishes it.
        if (at >= list.size()) break;
        PetObj* pet = list[at].get();
        Sprite* icon = cell->addChild(Sprite::create("icon/item/" + pet->geticon()));
        icon->setPosition(static_cast<float>(i) * kIconStep + kIconX, kIconY);
        TouchListener* listener = icon->addTouchListener(false);
        listener->onBegan = [this, icon, pet](const Touch& touch) {
            if (!inside(*icon, touch)) return false;
            // The pointer dates from when the cell was built; the pet may have been taken out or
            // sold since, so it is looked up before its details are read.
            if (stored(pet)) refresh(pet);
            return true;
        };
    }
    return cell;
}

void UIPetCangku::cb_chuku(Node*) {
    if (!showingStored()) return;
    GameData* data = GameData::getIns();
    // Refuses when the island is already full. With the limit of 10 named in the message, nine
    // pets leave room for one more and ten do not.
    if (static_cast<int>(data->petvec.size()) > GameData::kPetTeamMax - 1)
        return tip("宠物岛宠物数量不能超过10个", kit::kRed);
    // When the parent is the island page, the pet gets its wandering node there. Under another
    // parent the cast gives null and the pet just changes lists.
    if (auto* page = dynamic_cast<UIPet*>(parent())) page->addpet(curpet);
    data->petcangku(curpet, false);
    // Cleared before refresh(), which sets it again only if another pet is still stored.
    curpet = nullptr;
    refresh();
    if (tv_pets) tv_pets->reloadData();
}

void UIPetCangku::cb_maichu(Node*) {
    if (!showingStored()) return;
    // The callback only compares this pointer with curpet, so it does no harm if the pet has gone
    // by then.
    PetObj* pet = curpet;
    char text[256];
    std::snprintf(text, sizeof text, "确定要卖出%s\n卖出可获得5000晶铢", pet->getname().c_str());
    // Tells the callback whether the panel still exists; it is tested before any member is read.
    std::weak_ptr<void> alive = watch();
    kit::confirmOrRun(
        [this, alive, pet] {
            // The pet asked about must still be the one shown and still be stored.
            if (alive.expired() || pet != curpet || !showingStored()) return;
            sell();
        },
        text, "卖出宠物");
}

void UIPetCangku::sell() {
    GameData* data = GameData::getIns();
    PetObj* pet = curpet;
    // The slots hold plain pointers, so both are emptied before the pet is released.
    if (data->eqingpet == pet) data->eqingpet = nullptr;
    if (data->eqfcingpet == pet) data->eqfcingpet = nullptr;
    data->addmoney(kSellPrice);
    // The sold pet leaves every list and is released; nothing may point to it afterwards.
    curpet = nullptr;
    // gone owns the pet until this method returns, so it still exists while the details and the
    // icons that point to it are rebuilt.
    std::unique_ptr<PetObj> gone = data->poppet(pet);
    refresh();
    if (tv_pets) tv_pets->reloadData();
    tip("卖出成功", kit::kGreen);
}

void UIPetCangku::cb_close(Node*) {
    MainScene::savegame(false);
    close();
}
