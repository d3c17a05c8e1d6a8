/*
 * Compares a hero before and after an advancement and carries the advancement out on request.
 * setdata copies the row, looks up both actor records and fills the two columns, the costs and the
 * figures; cb_jinjie later passes that stored row to dojinjie, so setdata has to come first. The
 * answer of dojinjie picks the tip and its colour, and only a finished advancement notifies the
 * other screens and saves.
 */
#include "Classes/UI/Heroes/UIJinjiesure.h"

#include <string>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Records/DT_Actor.h"
#include "Classes/Data/Records/DT_Skill.h"
#include "Classes/UI/Heroes/UIJinjie.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/IconItem.h"
#include "Classes/UI/Widgets/Kit.h"
#include "engine/base/Notifications.h"

using namespace vorlan;

namespace {

using kit::setText;

// Stats are held in hundredths and shown by integer division, which drops the rest: 1250 shows as
// 12.
constexpr int kStatUnit = 100;
// A double, so that the division keeps its fraction: a ratio of 8500 becomes 0.85, where an
// integer divisor would give 0.
constexpr double kRatioUnit = 10000.0;

// The six grades of a record on six labels: attack ratios on the attack scale, defence ratios on the
// defence scale.
void showGrades(const DT_Actor& record, Label* const (&labels)[6]) {
    // The order is fixed by the callers' label lists: three attack ratios, then three defence
    // ratios. The test i < 3 below relies on it to pick the scale.
    const int ratios[6] = {record.getPhyFDmgRatio(), record.getKillFDmgRatio(), record.getMgcFDmgRatio(),
                           record.getPhyFEptRatio(), record.getKillFEptRatio(), record.getMgcFEptRatio()};
    for (int i = 0; i < 6; ++i) {
        if (labels[i]) {
            setlabelcolor(i < 3 ? PRO_PHYATT : PRO_PHYDEF, static_cast<float>(ratios[i] / kRatioUnit),
                          labels[i]);
        }
    }
}

// Red when the value falls with the advancement, green when it holds or rises.
void compare(Label* label, int before, int after) {
    if (label) label->setColor(after < before ? kit::kRed : kit::kGreen);
}

}  // namespace

LayoutTable<UIJinjiesure> UIJinjiesure::layout() {
    using S = UIJinjiesure;
    return {
        {"lb_name1", &S::lb_name1},
        {"lb_name2", &S::lb_name2},
        {"lb_str1", &S::lb_str1},
        {"lb_agi1", &S::lb_agi1},
        {"lb_int1", &S::lb_int1},
        {"lb_str2", &S::lb_str2},
        {"lb_agi2", &S::lb_agi2},
        {"lb_int2", &S::lb_int2},
        {"lb_wugong1", &S::lb_wugong1},
        {"lb_bigong1", &S::lb_bigong1},
        {"lb_mogong1", &S::lb_mogong1},
        {"lb_wufang1", &S::lb_wufang1},
        {"lb_bifang1", &S::lb_bifang1},
        {"lb_mofang1", &S::lb_mofang1},
        {"lb_wugong2", &S::lb_wugong2},
        {"lb_bigong2", &S::lb_bigong2},
        {"lb_mogong2", &S::lb_mogong2},
        {"lb_wufang2", &S::lb_wufang2},
        {"lb_bifang2", &S::lb_bifang2},
        {"lb_mofang2", &S::lb_mofang2},
        {"lb_putongname1", &S::lb_putongname1},
        {"lb_bishaname1", &S::lb_bishaname1},
        {"lb_putongname2", &S::lb_putongname2},
        {"lb_bishaname2", &S::lb_bishaname2},
        {"lb_needlv", &S::lb_needlv},
        {"lb_needzhuan", &S::lb_needzhuan},
        {"lb_needhun", &S::lb_needhun},
        {"lb_needyueli", &S::lb_needyueli},
        {"sp_hun2", &S::sp_hun2},
        {"sp_hun", &S::sp_hun},
        {"cb_jinjie", &S::cb_jinjie},
        {"cb_close", &S::cb_close},
    };
}

void UIJinjiesure::onEnter() {
    if (entered_) return;
    entered_ = true;
    kit::makeModal(*this);
}

void UIJinjiesure::setdata(const DT_Jinjie& row) {
    // Kept for cb_jinjie, which runs long after the caller's row may be gone.
    row_ = row;
    GameData* data = GameData::getIns();
    const DT_Actor* before = data->getActorbyIdx(row_.needHeroTid);
    const DT_Actor* after = data->getActorbyIdx(row_.afterTransferTid);
    setText(lb_name1, before->getName());
    setText(lb_name2, after->getName());
    if (lb_name1) lb_name1->setLocalZOrder(1);
    if (lb_name2) lb_name2->setLocalZOrder(1);
    setText(lb_needlv, std::to_string(row_.needHeroLevel));
    setText(lb_needzhuan, std::to_string(row_.needHeroRebirth) + "转");
    setText(lb_needhun, std::to_string(row_.costSoul));
    setText(lb_needyueli, std::to_string(row_.costYueLi));
    // The same rule as in the free list's entries: type 1 shows sp_hun2, any other value the other
    // icon.
    const bool blue = row_.soulType == 1;
    if (sp_hun2) sp_hun2->setVisible(blue);
    if (sp_hun) sp_hun->setVisible(!blue);
    setText(lb_str1, std::to_string(before->getStrength() / kStatUnit));
    setText(lb_agi1, std::to_string(before->getAgile() / kStatUnit));
    setText(lb_int1, std::to_string(before->getIntelligence() / kStatUnit));
    setText(lb_str2, std::to_string(after->getStrength() / kStatUnit));
    setText(lb_agi2, std::to_string(after->getAgile() / kStatUnit));
    setText(lb_int2, std::to_string(after->getIntelligence() / kStatUnit));
    showGrades(*before, {lb_wugong1, lb_bigong1, lb_mogong1, lb_wufang1, lb_bifang1, lb_mofang1});
    showGrades(*after, {lb_wugong2, lb_bigong2, lb_mogong2, lb_wufang2, lb_bifang2, lb_mofang2});
    // Compares the raw stats, not the shown ones, so the colour can reveal a change the numbers
    // hide: 1250 to 1210 shows 12 on both sides, yet the second is red.
    compare(lb_str2, before->getStrength(), after->getStrength());
    compare(lb_agi2, before->getAgile(), after->getAgile());
    compare(lb_int2, before->getIntelligence(), after->getIntelligence());
    setText(lb_putongname1, data->getSkillbyIdx(before->getNormalAtk())->getName());
    setText(lb_bishaname1, data->getSkillbyIdx(before->getRageAtkSkill())->getName());
    setText(lb_putongname2, data->getSkillbyIdx(after->getNormalAtk())->getName());
    setText(lb_bishaname2, data->getSkillbyIdx(after->getRageAtkSkill())->getName());
    // Both figures are added as new children on each call, so a panel is meant to be filled once,
    // as openjinjiesure does.
    auto first = jinjiefigure(before);
    first->setPosition(kBeforePos);
    addChild(first);
    auto second = jinjiefigure(after);
    second->setPosition(kAfterPos);
    addChild(second);
}

// The tip appears for each result, refusals included. The panel doesn't close itself afterwards,
// even on success; that is left to cb_close.
void UIJinjiesure::cb_jinjie(Node*) {
    GameData* data = GameData::getIns();
    const JinjieResult result = dojinjie(*data, row_);
    if (MainScene* main = MainScene::getIns())
        main->showtip(jinjietip(result), jinjiegreen(result) ? kit::kGreen : kit::kRed);
    // A refused advancement ends here, with no refresh and no save.
    if (result != JinjieResult::Done) return;
    // Reaches the observers in the advancement screen: the soul counts are rewritten and the lists
    // reload in place, so the hero's entry is drawn again with its mark. It comes after dojinjie
    // because they read the new state from GameData.
    Notifications::shared().post("shuaxinjinjie");
    data->save(false);
}

void UIJinjiesure::cb_close(Node*) {
    close();
}
