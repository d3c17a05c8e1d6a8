/*
 * Fills one row of the suit list: the suit's name, its bonus lines coloured by the number of
 * pieces owned, and a grid of its pieces. Owned pieces become touchable icons, missing ones grey
 * pictures. A touch goes to choseeq, which opens a detail pop-up on the owning screen, and the
 * pop-up's action leads to UIZhuangshi::equip.
 */
#include "Classes/UI/Items/UIZhuangshiCell.h"

#include <cstdio>
#include <string>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Items/DT_Item.h"
#include "Classes/Data/Items/ZhuangshiObj.h"
#include "Classes/UI/Items/UIZhuangshi.h"
#include "Classes/UI/Widgets/EquipDetil.h"
#include "Classes/UI/Widgets/IconItem.h"
#include "Classes/UI/Widgets/Kit.h"

using namespace vorlan;

namespace {

constexpr float kNameRise = 10;

// How many bonus lines count (are green) at a number of pieces owned: one from 2, two from 4, three at 6.
int greenLines(int owned) {
    if (owned >= 6) return 3;
    if (owned >= 4) return 2;
    if (owned >= 2) return 1;
    return 0;
}

std::string bonusText(const prokeyvaule& pair) {
    return ItemBase::getnamebyPROPERTYeasy(pair.key) + "+" +
           ItemBase::getvaulebyPROPERTYbaowu(pair.key, pair.vaule);
}

}  // namespace

LayoutTable<UIZhuangshiCell> UIZhuangshiCell::layout() {
    return {{"lb_name", &UIZhuangshiCell::lb_name},
            {"lb_v1", &UIZhuangshiCell::lb_v1},
            {"lb_v2", &UIZhuangshiCell::lb_v2},
            {"lb_v3", &UIZhuangshiCell::lb_v3}};
}

// Meant for a freshly created row: every call raises the name by another kNameRise and adds a new
// set of piece nodes without removing earlier ones.
void UIZhuangshiCell::setdata(zssuit* suit) {
    if (!suit) return;
    if (lb_name) {
        lb_name->setText(suit->name);
        lb_name->setPositionY(lb_name->positionY() + kNameRise);
    }
    // A suit with fewer than three bonuses leaves the missing lines empty.
    Label* const lines[kBonusLines] = {lb_v1, lb_v2, lb_v3};
    const int green = greenLines(suit->jihuoshu);
    for (int i = 0; i < kBonusLines; ++i) {
        if (!lines[i]) continue;
        const bool present = static_cast<std::size_t>(i) < suit->provec.size();
        lines[i]->setText(present ? bonusText(suit->provec[static_cast<std::size_t>(i)]) : std::string());
        // Bonuses not yet reached stay readable in red: with 5 pieces owned, lines one and two are
        // green and the third is red.
        lines[i]->setColor(i < green ? kit::kGreen : kit::kRed);
    }
    for (int j = 0; j < zssuit::kPieces; ++j) {
        // Three pieces to a line, filled from the left and then downwards: piece 4 lands in the
        // second column of the second line.
        const Vec2 at{static_cast<float>(j % 3) * kPieceStepX + kPieceX,
                      kPieceY - static_cast<float>(j / 3) * kPieceStepY};
        if (ZhuangshiObj* owned = suit->pieces[static_cast<std::size_t>(j)]) {
            auto icon = createccb<IconItem>("IconItem");
            icon->setdata(owned);
            icon->addtouch(this, &UIZhuangshiCell::choseeq);
            icon->showchose(false);
            icon->setPosition(at);
            icon->setScale(kPieceScale);
            addChild(icon);
            continue;
        }
        char frame[32];
        std::snprintf(frame, sizeof frame, "goods_quality_%d.png", kMissingFrame);
        // A missing piece is drawn as two sprites, background first and picture on top, and gets
        // no touch handler, so it cannot be worn or chosen.
        auto back = Sprite::createWithFrame(frame);
        back->setGreyscale(true);
        back->setPosition(at);
        back->setScale(kPieceScale);
        addChild(back);
        DT_Zhuangshi* definition =
            GameData::getIns()->getZhuangshiby(suit->itemids[static_cast<std::size_t>(j)]);
        auto picture = Sprite::create(std::string(IconItem::kItemFolder) + definition->getIcon());
        picture->setGreyscale(true);
        picture->setPosition(at);
        picture->setScale(kPieceScale);
        addChild(picture);
    }
}

void UIZhuangshiCell::choseeq(ZhuangshiObj* ornament) {
    // The owner is set by the screen that creates the row; without it there is no mode to read and
    // nowhere to put the pop-up.
    if (!owner || !ornament || owner->mode() == UIZhuangshi::kEnhance) return;
    auto detail = createccb<EquipDetil>("EquipDetil");
    // The caption follows the tab, "装备" to wear and "选择" to choose for refining, but equip reads
    // the mode again when it runs.
    detail->setdata(ornament, owner->mode() == UIZhuangshi::kWarehouse ? "装备" : "选择");
    detail->addtouch(owner, &UIZhuangshi::equip);
    detail->setPosition(UIZhuangshi::kPieceDetailAt);
    // Added to the screen, not to this row, so that its place does not depend on where the row has
    // scrolled.
    owner->addChild(detail, UIZhuangshi::kDetailZ);
}
