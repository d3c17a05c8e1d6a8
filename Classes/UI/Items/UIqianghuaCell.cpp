#include "Classes/UI/Items/UIqianghuaCell.h"

#include <algorithm>
#include <string>

#include "Classes/Data/Items/BaowuObj.h"
#include "Classes/Data/Items/EMGuoshiObj.h"
#include "Classes/Data/Items/EquipObj.h"
#include "Classes/Data/Items/ShizhuangObj.h"
#include "Classes/Data/Items/YuansuObj.h"
#include "Classes/UI/Items/UIqianghua.h"
#include "Classes/UI/Widgets/IconItem.h"

using namespace vorlan;

namespace {

std::string plusLevel(int level) {
    return "+" + std::to_string(level);
}

}  // namespace

LayoutTable<QianghuaCell> QianghuaCell::layout() {
    return {
        {"lb_lv", &QianghuaCell::lb_lv},     {"lb_name", &QianghuaCell::lb_name},
        {"sp_cz", &QianghuaCell::sp_cz},     {"sp_st", &QianghuaCell::sp_st},
        {"mi_call", &QianghuaCell::mi_call}, {"cb_call", &QianghuaCell::cb_call},
    };
}

void QianghuaCell::fill(const std::string& level, const std::string& name, int quality,
                        const std::string& icon) {
    if (lb_lv) lb_lv->setText(level);
    if (lb_name) lb_name->setText(name);
    const std::string frameName =
        "goods_quality_" + std::to_string(std::min(quality, IconItem::kTopFrame)) + ".png";
    auto frame = Sprite::createWithFrame(frameName);
    frame->setAnchor({0, 0});
    frame->setPosition(kIconAt);
    // The row's parts lie on its tap area, whose picture is the row's plate.
    Node* plate = mi_call ? static_cast<Node*>(mi_call) : this;
    plate->addChild(frame);
    // The picture is a little smaller than its frame: it sits in the frame's middle.
    auto picture = Sprite::create(IconItem::kItemFolder + icon);
    picture->setAnchor({0, 0});
    const Size room = frame->contentSize(), own = picture->contentSize();
    picture->setPosition(kIconAt.x + std::max(0.0f, (room.width - own.width) / 2),
                         kIconAt.y + std::max(0.0f, (room.height - own.height) / 2));
    plate->addChild(picture);
}

void QianghuaCell::setdata(EquipObj* piece, bool gilding) {
    if (!piece) return;
    equip_ = piece;
    fill(gilding ? std::to_string(piece->getDujinLv()) : plusLevel(piece->getLv()), piece->getname(),
         piece->getQuality(), piece->getIcon());
}

void QianghuaCell::setdata(BaowuObj* treasure) {
    if (!treasure) return;
    treasure_ = treasure;
    fill(plusLevel(treasure->getLv()), treasure->getname(), treasure->getQuality(), treasure->getIcon());
}

void QianghuaCell::setdata(ShizhuangObj* costume) {
    if (!costume) return;
    costume_ = costume;
    fill(plusLevel(costume->getLv()), costume->getname(), IconItem::kFixedFrame, costume->getIcon());
}

void QianghuaCell::setdata(EMGuoshiObj* fruit) {
    if (!fruit) return;
    fruit_ = fruit;
    fill(plusLevel(fruit->getLv()), fruit->getname(), fruit->getqua(), fruit->geticon());
}

void QianghuaCell::setdata(YuansuObj* element) {
    if (!element) return;
    element_ = element;
    fill(plusLevel(element->getLv()), element->getname(), IconItem::kFixedFrame, element->geticon());
}

void QianghuaCell::showstar() {
    if (sp_cz) sp_cz->setVisible(false);
    if (sp_st) sp_st->setVisible(true);
    gilding_ = true;
}

// The row lives in the panel's list node, so the panel is its grandparent. A costume row does nothing:
// the costume tab has only that row, and its detail is shown already. A row whose item the panel no longer
// lists does nothing either.
void QianghuaCell::cb_call(Node*) {
    auto* screen = parent() ? dynamic_cast<UIqianghua*>(parent()->parent()) : nullptr;
    if (!screen) return;
    const void* item = equip_      ? static_cast<const void*>(equip_)
                       : treasure_ ? static_cast<const void*>(treasure_)
                       : fruit_    ? static_cast<const void*>(fruit_)
                                   : static_cast<const void*>(element_);
    if (!screen->lists(item)) return;
    if (equip_) {
        if (gilding_) {
            screen->showrightdj(equip_);
        } else {
            screen->showright(equip_);
        }
    } else if (treasure_) {
        screen->showright(treasure_);
    } else if (fruit_) {
        screen->showright(fruit_);
    } else if (element_) {
        screen->showright(element_);
    }
}
