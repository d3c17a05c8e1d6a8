/*
 * Reads advancement rows and carries out the rule for turning an owned hero into another one. The
 * check walks the conditions in a fixed order and stops at the first refusal; the payment runs
 * that same check before it touches any balance. The result then selects the player's tip and its
 * colour.
 */
#include "Classes/Data/Records/DT_Jinjie.h"

#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/ActorObj.h"

namespace {

// Tests the shape first because JsonCpp's find raises an error on an array or a number, and asInt
// on text that is no number. A fraction such as 2.5 or a number beyond the int range also reads 0.
int field(const Json::Value& row, const char* key) {
    if (!row.isObject()) return 0;
    const Json::Value* v = row.find(key, key + std::char_traits<char>::length(key));
    return v && v->isInt() ? v->asInt() : 0;
}

// Used by both the check and the payment, so the balance tested is the one charged.
constexpr int kBlueSouls = 1;

}  // namespace

void DT_Jinjie::init(const Json::Value& row) {
    afterTransferTid = field(row, "afterTransferTid");
    costSoul = field(row, "costSoul");
    costYueLi = field(row, "costYueLi");
    needHeroLevel = field(row, "needHeroLevel");
    needHeroRebirth = field(row, "needHeroRebirth");
    needHeroTid = field(row, "needHeroTid");
    needPastCopyid = field(row, "needPastCopyid");
    preNeedHeroid = field(row, "preNeedHeroid");
    soulType = field(row, "soulType");
}

std::string jinjietip(JinjieResult result) {
    switch (result) {
        case JinjieResult::Done:
            return "进阶完成";
        case JinjieResult::AlreadyDone:
            return "已经进阶";
        case JinjieResult::CopyNotCleared:
            return "请先通关梦魇副本";
        case JinjieResult::NoHero:
            return "没有该伙伴或者没完成前置进阶";
        case JinjieResult::Rebirth:
            return "转生不足";
        case JinjieResult::Level:
            return "等级不足";
        case JinjieResult::Yueli:
            return "阅历不足";
        case JinjieResult::Lanhun:
            return "蓝魂不足";
        case JinjieResult::Zihun:
            return "紫魂不足";
    }
    return {};
}

bool jinjiegreen(JinjieResult result) {
    return result == JinjieResult::Done || result == JinjieResult::AlreadyDone;
}

JinjieResult checkjinjie(const GameData& data, const DT_Jinjie& row) {
    // Asked first, so a row already carried out answers AlreadyDone whatever the hero's level or
    // the balances are now.
    if (data.yijinjie(row.needHeroTid)) return JinjieResult::AlreadyDone;
    if (row.needPastCopyid != 0 && !data.tongguanmy(row.needPastCopyid)) return JinjieResult::CopyNotCleared;
    const ActorObj* hero = data.getactorbyid(row.needHeroTid, true);
    if (hero == nullptr) return JinjieResult::NoHero;
    if (hero->getZhuanshen() < row.needHeroRebirth) return JinjieResult::Rebirth;
    if (hero->getLv() < row.needHeroLevel) return JinjieResult::Level;
    if (data.getYueli() < row.costYueLi) return JinjieResult::Yueli;
    // Every soul type but blue pays in purple souls, so every such row checks the purple balance.
    if (row.soulType == kBlueSouls) {
        // An exact balance is enough: 50 souls pay a cost of 50.
        if (data.getLanhun() < row.costSoul) return JinjieResult::Lanhun;
    } else if (data.getZihun() < row.costSoul) {
        return JinjieResult::Zihun;
    }
    return JinjieResult::Done;
}

JinjieResult dojinjie(GameData& data, const DT_Jinjie& row) {
    const JinjieResult result = checkjinjie(data, row);
    if (result != JinjieResult::Done) return result;
    data.addyueli(-row.costYueLi);
    if (row.soulType == kBlueSouls) {
        data.addlanhun(-row.costSoul);
    } else {
        data.addzihun(-row.costSoul);
    }
    // The check has found this hero, so the pointer is used without another null test.
    data.getactorbyid(row.needHeroTid, true)->jinjie(row.afterTransferTid);
    // Records the id from before the change, the one checkjinjie asks about, not afterTransferTid.
    data.jinjievec.push_back(row.needHeroTid);
    return result;
}
