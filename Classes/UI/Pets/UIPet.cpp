/*
 * Runs the pet island page. onEnter fills the island, turns the pictures into bars and listens for
 * "showpet", which leads to refreshstate: it makes the posted pet curpet and opens the detail
 * panel. The pet actions work on curpet and afterwards redraw the part of the panel they touch.
 * Actions that ask first run through a callback that checks the page and curpet again. The pets in
 * use are held in GameData, and refreshequip announces them with "showpeteq".
 */
#include "Classes/UI/Pets/UIPet.h"

#include <cstdio>

#include "Classes/Common/CommonHelper.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Pets/PetObj.h"
#include "Classes/UI/Pets/PetNode.h"
#include "Classes/UI/Pets/UIPetCangku.h"
#include "Classes/UI/Pets/UIPetJinhua.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/AniSprite.h"
#include "Classes/UI/Widgets/EquipDetil.h"
#include "Classes/UI/Widgets/Kit.h"
#include "engine/base/Random.h"

using namespace vorlan;

namespace {

using kit::setText;

// Messages are shown by the main scene; when there is none, the message is dropped.
void tip(const std::string& text, Color3B colour) {
    if (MainScene* main = MainScene::getIns()) main->showtip(text, colour);
}

// The pattern must take exactly one int. Text beyond 127 bytes is cut by snprintf, and a Chinese
// character takes several bytes in UTF-8.
std::string formatted(const char* pattern, int n) {
    char text[128];
    std::snprintf(text, sizeof text, pattern, n);
    return text;
}

}  // namespace

LayoutTable<UIPet> UIPet::layout() {
    return {
        {"sp_back", &UIPet::sp_back},
        {"sp_exp", &UIPet::sp_exp},
        {"sp_jexp", &UIPet::sp_jexp},
        {"sp_manli", &UIPet::sp_manli},
        {"sp_lingmin", &UIPet::sp_lingmin},
        {"sp_zhihui", &UIPet::sp_zhihui},
        {"sp_tizhi", &UIPet::sp_tizhi},
        {"sp_chose", &UIPet::sp_chose},
        {"sp_kejinhua", &UIPet::sp_kejinhua},
        {"lb_lv", &UIPet::lb_lv},
        {"lb_name", &UIPet::lb_name},
        {"lb_exp", &UIPet::lb_exp},
        {"lb_jexp", &UIPet::lb_jexp},
        {"lb_manli", &UIPet::lb_manli},
        {"lb_lingmin", &UIPet::lb_lingmin},
        {"lb_zhihui", &UIPet::lb_zhihui},
        {"lb_tizhi", &UIPet::lb_tizhi},
        {"lb_lanyu", &UIPet::lb_lanyu},
        {"lb_denglong", &UIPet::lb_denglong},
        {"lb_shayu", &UIPet::lb_shayu},
        {"lb_jinengdian", &UIPet::lb_jinengdian},
        {"lb_jinhualv", &UIPet::lb_jinhualv},
        {"lb_pinzhi", &UIPet::lb_pinzhi},
        {"mi_eq", &UIPet::mi_eq},
        {"mi_xie", &UIPet::mi_xie},
        {"mu_up", &UIPet::mu_up},
        {"nd_down", &UIPet::nd_down},
        {"cb_back", &UIPet::cb_back},
        {"cb_cangku", &UIPet::cb_cangku},
        {"cb_equip", &UIPet::cb_equip},
        {"cb_xiexia", &UIPet::cb_xiexia},
        {"cb_tufei", &UIPet::cb_tufei},
        {"cb_jinbitufei", &UIPet::cb_jinbitufei},
        {"cb_weiyang", &UIPet::cb_weiyang},
        {"cb_jinhua", &UIPet::cb_jinhua},
        {"cb_ruku", &UIPet::cb_ruku},
        {"cb_close", &UIPet::cb_close},
        {"cb_chosefish", &UIPet::cb_chosefish},
        {"cb_qianghua", &UIPet::cb_qianghua},
        {"cb_lingwu", &UIPet::cb_lingwu},
        {"cb_chongzhi", &UIPet::cb_chongzhi},
        {"cb_qianghuaauto", &UIPet::cb_qianghuaauto},
    };
}

UIPet::~UIPet() {
    GameData::getIns()->save(false);
    // The "showpet" handler captures this, so it must not be called once the page is gone.
    stopObserving("showpet");
}

// Returns a reference to the GameData pointer itself, so callers can compare the slot as well as
// assign to it.
PetObj*& UIPet::slotOf(const PetObj& pet) {
    GameData* data = GameData::getIns();
    return pet.isfuchong() ? data->eqfcingpet : data->eqingpet;
}

void UIPet::onEnter() {
    // A second entry must not add the pets again, build the bars again or shift the page twice.
    if (entered_) return;
    entered_ = true;
    if (nd_down) {
        // Visibility of nd_down doubles as the "details are open" state that refreshstate tests,
        // so it starts hidden.
        nd_down->setVisible(false);
        nd_detail = nd_down->addChild(Node::create());
        // While the details are open, taps on the island's pets are ignored: the panel takes every touch
        // that its own buttons and lists leave.
        kit::makeModal(*nd_down);
    }
    addpets();
    for (Node* node : std::initializer_list<Node*>{lb_manli, lb_lingmin, lb_zhihui, lb_tizhi, lb_exp, lb_jexp,
                                                   lb_name, lb_lv, sp_kejinhua})
        if (node) node->setLocalZOrder(1);
    // The order has to match the label list given to fillBars in refreshbar, with zhihui before
    // lingmin; otherwise a bar would show another number's progress.
    Sprite* const pictures[] = {sp_exp, sp_jexp, sp_manli, sp_zhihui, sp_lingmin, sp_tizhi};
    for (int i = 0; i < petkit::BAR_COUNT; ++i)
        bars[static_cast<std::size_t>(i)] = petkit::makeBar(pictures[i]);
    sp_exp = sp_jexp = sp_manli = sp_zhihui = sp_lingmin = sp_tizhi = nullptr;

    // Spreads the page over a wider screen. With half = 50 the page moves right by 50, mu_up by
    // another 50, and sp_back moves back by 50, so it keeps its place on the screen and is
    // stretched instead.
    const float half = static_cast<float>(MainScene::offwidth / 2);
    setPositionX(half);
    if (mu_up) mu_up->setPositionX(mu_up->positionX() + half);
    if (sp_back) {
        sp_back->setPositionX(sp_back->positionX() - half);
        sp_back->setScaleX(MainScene::offscale);
    }
    if (lb_jinengdian) lb_jinengdian->setLocalZOrder(1);
    observe("showpet", [this](const std::any& object) { refreshstate(object); });
    kit::makeModal(*this);
}

void UIPet::addpets() {
    // The list is copied first: an island pet never changes it, but the copy keeps the walk plain.
    std::vector<PetObj*> pets;
    for (const auto& pet : GameData::getIns()->petvec) pets.push_back(pet.get());
    for (PetObj* pet : pets) addpet(pet);
}

void UIPet::addpet(PetObj* pet) {
    if (!pet || !sp_back) return;
    auto node = PetNode::create();
    node->setdata(pet);
    node->setPosition(PetNode::randomPlace());
    // The node hangs under sp_back, so island coordinates follow the background's shift and
    // stretch.
    sp_back->addChild(node);
}

void UIPet::refreshstate(const std::any& object) {
    // The pointer form of any_cast yields null instead of throwing when the object holds another
    // type, so a post must carry exactly a PetObj* to open anything.
    if (const auto* pet = std::any_cast<PetObj*>(&object)) refreshstate(*pet);
}

void UIPet::refreshstate(PetObj* pet) {
    // An open panel keeps its pet: another one is accepted only after nd_down has been hidden
    // again.
    if (!pet || !nd_down || !nd_detail || nd_down->visible()) return;
    // Takes away the previous pet's figure, innate skill icon, skill list and any detail popups
    // still open in it.
    nd_detail->removeAllChildren();
    curpet = pet;
    const Color3B colour = petkit::qualityColour(*pet);
    auto figure = createanisprite(petkit::standName(pet->getacionid()), true, false, true, 0);
    figure->setScale(1);
    figure->setAnchor({0.5f, 0});
    figure->setPosition(kFigureAt);
    nd_detail->addChild(figure);

    if (lb_lv) lb_lv->setColor(colour);
    if (lb_name) {
        lb_name->setText(pet->getname());
        lb_name->setColor(colour);
    }
    if (lb_pinzhi) {
        lb_pinzhi->setText(formatted("%d星", pet->getquality()));
        lb_pinzhi->setColor(colour);
    }
    if (DT_PetSkill* innate = pet->natureskill) {
        // The popup goes into nd_detail, so it disappears with the icon when the details are next
        // cleared.
        Node* holder = nd_detail;
        petkit::addSkillIcon(*nd_detail, *innate, kInnateAt, [holder, innate](Sprite& icon) {
            auto popup = createccb<EquipDetil>("EquipDetil");
            popup->setdata(innate, 1, true);
            popup->setPosition(icon.position() + kInnateDetailShift);
            holder->addChild(popup);
        });
    }
    if (mu_up) mu_up->setVisible(false);
    nd_down->setVisible(true);
    // Both refreshes read curpet, which is why it is set further up.
    refreshchange();
    refreshequip();
}

// Redraws everything an action can change; the actions themselves call just the half they need.
void UIPet::refreshchange() {
    refreshbar();
    refreshskill();
}

void UIPet::refreshbar() {
    if (!curpet) return;
    GameData* data = GameData::getIns();
    if (sp_kejinhua) sp_kejinhua->setVisible(curpet->canjinhua());
    setText(lb_jinengdian, formatted("技能点数:%d", curpet->getSkillpoint()));
    setText(lb_lv, formatted("LV.%d", curpet->getLv()));
    setText(lb_jinhualv, itoa(curpet->getJLv()));
    setText(lb_shayu, itoa(data->getShayu()));
    setText(lb_lanyu, itoa(data->getLantiaoyu()));
    setText(lb_denglong, itoa(data->getDenglong()));
    // Labels in the same order as the pictures in onEnter.
    petkit::fillBars(bars, {lb_exp, lb_jexp, lb_manli, lb_zhihui, lb_lingmin, lb_tizhi}, *curpet);
}

void UIPet::refreshskill() {
    if (!curpet || !nd_detail) return;
    setText(lb_jinengdian, formatted("技能点数:%d", curpet->getSkillpoint()));
    // Removing the old holder by its tag takes the old list along with any skill popup opened from
    // it, since those popups are added to the holder.
    nd_detail->removeChildByTag(kSkillHolderTag);
    Node* holder = nd_detail->addChild(Node::create(), 0, kSkillHolderTag);

    const int n = static_cast<int>(curpet->skillvec.size());
    // One row more than n / 3, so the height is never zero: 7 skills give 3 rows and 285 points,
    // none give 95, and 3 skills give 190 with an empty last row.
    const float height = static_cast<float>((n / 3 + 1) * static_cast<int>(kSkillRow));
    auto view = ScrollView::create(kSkillView);
    view->setDirection(ScrollDirection::Vertical);
    view->setContainerSize({kSkillView.width, height});
    // Lines the top of the content up with the top of the view: 285 points in a view of 200 give
    // an offset of -85, so the first row is seen first.
    view->setContentOffset({0, kSkillView.height - height});
    view->setPosition(kSkillViewAt);
    ScrollView* list = holder->addChild(view);
    for (int i = 0; i < n; ++i) {
        DT_PetSkill* skill = curpet->skillvec[static_cast<std::size_t>(i)].first;
        if (!skill) continue;
        // Three icons to a row, counted down from the top. With 7 skills, i = 4 is column 1 of row
        // 1: x = 100 + 40 = 140, y = 285 - 95 - 45 = 145.
        const Vec2 at{static_cast<float>(i % 3) * kSkillColumn + kSkillX,
                      height - static_cast<float>(i / 3) * kSkillRow - kSkillDrop};
        // The skill is read from the shown pet when the icon is touched: a pet stored or a list changed
        // since the icon was drawn opens nothing.
        petkit::addSkillIcon(*list->container(), *skill, at, [this, holder, i](Sprite&) {
            if (!curpet || i >= static_cast<int>(curpet->skillvec.size())) return;
            const PetSkillSlot& slot = curpet->skillvec[static_cast<std::size_t>(i)];
            if (!slot.first) return;
            auto popup = createccb<EquipDetil>("EquipDetil");
            popup->setdata(slot.first, slot.second);
            popup->setPosition(kSkillDetailAt);
            holder->addChild(popup);
        });
    }
}

void UIPet::refreshequip() {
    if (curpet) {
        // Exactly one of the two buttons shows, depending on whether the pet's own slot holds it.
        const bool inUse = slotOf(*curpet) == curpet;
        if (mi_xie) mi_xie->setVisible(inUse);
        if (mi_eq) mi_eq->setVisible(!inUse);
    }
    // Posted even without a shown pet, so that listeners can check the slots again.
    Notifications::shared().post("showpeteq");
}

// ---- The buttons.

void UIPet::cb_back(Node*) {
    if (MainScene* main = MainScene::getIns()) main->back(-1);
}

void UIPet::cb_cangku(Node*) {
    // The warehouse must be a direct child: it looks for this page through parent() to put a pet
    // it gives back on the island.
    addChild(createccb<UIPetCangku>("UIPetCangku"));
}

void UIPet::cb_equip(Node*) {
    if (!curpet) return;
    // Replaces whichever pet held this slot. The other slot is untouched, so a fuchong pet and a
    // main pet can be in use together.
    slotOf(*curpet) = curpet;
    refreshequip();
}

void UIPet::cb_xiexia(Node*) {
    if (!curpet) return;
    // Empties the slot without comparing; refreshequip shows mi_xie only while curpet is the one
    // in it.
    slotOf(*curpet) = nullptr;
    refreshequip();
}

void UIPet::cb_tufei(Node*) {
    rush(false);
}

void UIPet::cb_jinbitufei(Node*) {
    rush(true);
}

// A level rush, paid in yueli or in gold once confirmed: the pet gains a fixed amount of experience but
// never rises past the leader.
void UIPet::rush(bool withGold) {
    // Expires with the page, so the callback can tell whether this still exists when the answer
    // comes.
    std::weak_ptr<void> alive = watch();
    kit::confirmOrRun(
        [this, alive, withGold] {
            // The page is tested first, because reading curpet is valid only while the page lives.
            if (alive.expired() || !curpet) return;
            GameData* data = GameData::getIns();
            // Equal levels are refused too: under a leader of level 30 a pet at 29 may rush, one
            // at 30 may not.
            if (curpet->getLv() >= data->getmainlv()) return tip("宠物等级不能超过主角等级", kit::kGreen);
            const int balance = withGold ? data->getRmbMoney() : data->getYueli();
            const int price = withGold ? kRushGold : kRushYueli;
            // A balance equal to the price is enough: 15 gold pays for the rush and leaves 0.
            if (balance < price)
                return tip(withGold ? "突飞失败,突飞需要15金币" : "突飞失败,突飞需要5000阅历", kit::kRed);
            if (withGold)
                data->addrmbmoney(-price);
            else
                data->addyueli(-price);
            curpet->gainexp(kRushExp);
            refreshbar();
        },
        withGold ? "花费15金币" : "花费5000阅历", withGold ? "金币突飞" : "阅历突飞");
}

void UIPet::cb_weiyang(Node*) {
    std::weak_ptr<void> alive = watch();
    kit::confirmOrRun(
        [this, alive] {
            if (alive.expired() || !curpet) return;
            GameData* data = GameData::getIns();
            if (data->getYueli() < kFeedYueli) return tip("喂养宠物需要1w阅历", kit::kRed);
            data->addyueli(-kFeedYueli);
            // For a non-negative raw value the gain lies between 101 and 500: 1234 gives 1234 %
            // 400 + 101 = 135.
            curpet->gainjexp(Random::shared().raw() % kFeedSpread + kFeedLow);
            MainScene::savegame(false);
            refreshbar();
        },
        "花费1W阅历", "喂养");
}

void UIPet::cb_chosefish(Node* sender) {
    if (!sender) return;
    // The sender's tag is the fish kind that cb_qianghua later passes to caneat and eat; until a
    // choice is made it is 1.
    fishtype = sender->tag();
    if (sp_chose) sp_chose->setPosition(sender->position());
}

void UIPet::cb_qianghua(Node*) {
    if (!curpet) return;
    // The cap is tested before the stock, so a pet that is full gets the advice to evolve even
    // when the fish has run out.
    if (curpet->nengliman()) return tip("资质已达上限，请先进化", kit::kGreen);
    if (!curpet->caneat(fishtype)) return tip("鱼不够了", kit::kRed);
    curpet->eat(fishtype);
    refreshbar();
}

void UIPet::cb_qianghuaauto(Node*) {
    if (!curpet) return;
    if (curpet->nengliman()) return tip("资质已达上限，请先进化", kit::kGreen);
    // No fish kind is passed, so the one picked in fishtype plays no part here.
    curpet->autoeate();
    refreshbar();
}

void UIPet::cb_lingwu(Node*) {
    if (!curpet) return;
    // A failed attempt is saved and redrawn just like a successful one, so its outcome stands. The
    // two refusals show a message and leave the save and the list alone.
    switch (curpet->lingwu()) {
        case LINGWU_OK:
            MainScene::savegame(false);
            tip("领悟成功", kit::kGreen);
            refreshskill();
            break;
        case LINGWU_FAILED:
            MainScene::savegame(false);
            tip("领悟失败", kit::kRed);
            refreshskill();
            break;
        case LINGWU_NO_POINT:
            tip("技能点不足", kit::kRed);
            break;
        case LINGWU_FULL:
            tip("技能已经满级", kit::kGreen);
            break;
        default:
            break;
    }
}

void UIPet::cb_chongzhi(Node*) {
    if (!curpet) return;
    std::weak_ptr<void> alive = watch();
    kit::confirmOrRun(
        [this, alive] {
            if (alive.expired() || !curpet) return;
            GameData* data = GameData::getIns();
            // Worked out again on confirmation and kept in a local, so the amount checked is the
            // amount taken. Evolution level 3 costs 4 gold.
            const int cost = curpet->getJLv() + 1;
            if (data->getRmbMoney() < cost) return tip("金币不足", kit::kRed);
            tip("重置成功", kit::kGreen);
            curpet->chongzhi();
            refreshskill();
            data->addrmbmoney(-cost);
            // Saved after both the reset and the payment, so the saved game holds the two
            // together.
            MainScene::savegame(false);
        },
        formatted("是否花费%d金币重置宠物技能", curpet->getJLv() + 1), "技能重置");
}

void UIPet::cb_jinhua(Node*) {
    if (!curpet) return;
    // With nd_down hidden, refreshstate accepts a pet again. curpet stays set and is handed to the
    // evolution panel.
    if (nd_down) nd_down->setVisible(false);
    auto panel = createccb<UIPetJinhua>("UIPetJinhua");
    addChild(panel);
    panel->setdata(curpet);
}

void UIPet::cb_ruku(Node*) {
    if (!curpet) return;
    GameData* data = GameData::getIns();
    // Both slots are checked, whatever the pet's kind, so a pet in use never goes into storage
    // from here.
    if (data->eqingpet == curpet || data->eqfcingpet == curpet)
        return tip("装备中的宠物无法入库，请先卸下", kit::kRed);
    data->petcangku(curpet, true);
    if (mu_up) mu_up->setVisible(true);
    if (nd_down) nd_down->setVisible(false);
    // The stored pet's figure and skill icons go with it, so nothing of it is left to tap.
    if (nd_detail) nd_detail->removeAllChildren();
    PetObj* stored = curpet;
    // Cleared before the post, so whoever reacts to "petruku" finds the page without a shown pet.
    // The local keeps the pointer to send, typed as PetObj*.
    curpet = nullptr;
    Notifications::shared().post("petruku", stored);
}

void UIPet::cb_close(Node*) {
    if (mu_up) mu_up->setVisible(true);
    // Hiding the panel is what lets the next tapped pet open. curpet and the old details stay
    // until refreshstate replaces them.
    if (nd_down) nd_down->setVisible(false);
}
