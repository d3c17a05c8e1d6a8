/*
 * Answers the battle's questions about an enemy from its monster record, adding growth by level to
 * life, attacks and defences. init has to run first, as it sets the record pointer that the
 * getters read. Without a record the numbers are 0 and the texts empty. Record and skills are
 * looked up in GameData, while the innate fruit is created here and owned by slot 1.
 */
#include "Classes/Data/Heroes/MonsterObj.h"

#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/Tianfu.h"
#include "Classes/Data/Items/EMGuoshiObj.h"
#include "Classes/Data/Records/DT_Monster.h"
#include "Classes/Data/Records/Saturate.h"

MonsterObj::MonsterObj() = default;
MonsterObj::~MonsterObj() = default;

void MonsterObj::init(int monsterId, int level) {
    monster = GameData::getIns()->getMonsterbyIdx(monsterId);
    setLv(level);
    // Slot 1 is emptied first, so that a record without an innate fruit cannot keep one from an
    // earlier init.
    setEmo1(nullptr);
    int fruitId = monster != nullptr ? monster->getInnateFruitSkill() : 0;
    if (fruitId != 0) {
        auto fruit = std::make_unique<EMGuoshiObj>();
        fruit->init(fruitId);
        setEmo1(std::move(fruit));
    }
}

int MonsterObj::getvaule(PROPERTY kind) const {
    if (monster == nullptr) return 0;
    using saturate::add;
    using saturate::mul;
    switch (kind) {
        case PRO_LIFE:
            // Growth counts from level 0, not 1: at level 10 a monster has 200 life above its
            // record, 60 more of each attack and 20 more of each defence.
            return add(mul(lv, kHpPerLevel), monster->getHp());
        case PRO_STRENGTH:
            return monster->getStrength();
        case PRO_AGILITY:
            return monster->getAgile();
        case PRO_INTELLIGENCE:
            return monster->getIntelligence();
        case PRO_PHYATT:
            return add(mul(lv, kAttackPerLevel), monster->getPhyAttack());
        case PRO_KILATT:
            return add(mul(lv, kAttackPerLevel), monster->getKillAttack());
        case PRO_MAGATT:
            return add(mul(lv, kAttackPerLevel), monster->getMgcAttack());
        case PRO_PHYDEF:
            return add(mul(lv, kDefencePerLevel), monster->getPhyDefend());
        case PRO_KILDEF:
            return add(mul(lv, kDefencePerLevel), monster->getKillDefend());
        case PRO_MAGDEF:
            return add(mul(lv, kDefencePerLevel), monster->getMgcDefend());
        case PRO_PHYATT_RATIO:
            return monster->getPhyFDmgRatio();
        case PRO_PHYDEF_RATIO:
            return monster->getPhyFEptRatio();
        case PRO_KILATT_RATIO:
            return monster->getKillFDmgRatio();
        case PRO_KILDEF_RATIO:
            return monster->getKillFEptRatio();
        case PRO_MAGATT_RATIO:
            return monster->getMgcFDmgRatio();
        case PRO_MAGDEF_RATIO:
            return monster->getMgcFEptRatio();
        default:
            // Kinds not listed add nothing. Where one serves as the percent kind of a total, the
            // factor is 1 and the base value stands.
            return 0;
    }
}

std::string MonsterObj::getname() const {
    return monster != nullptr ? monster->getName() : std::string();
}

DT_Skill* MonsterObj::getNormalskill() const {
    // The lookup runs once and its result is kept. A null result is not remembered, so the next
    // call looks again.
    if (normalskill == nullptr) {
        normalskill = GameData::getIns()->getSkillbyIdx(monster != nullptr ? monster->getNormalAtk() : 0);
    }
    return normalskill;
}

DT_Skill* MonsterObj::getBishaskill() const {
    if (bishaskill == nullptr) {
        bishaskill = GameData::getIns()->getSkillbyIdx(monster != nullptr ? monster->getRageAtkSkill() : 0);
    }
    return bishaskill;
}

std::string MonsterObj::getAcionId() const {
    return monster != nullptr ? monster->getAtctionId() : std::string();
}

std::string MonsterObj::geticon() const {
    return monster != nullptr ? monster->getHeadId() : std::string();
}

int MonsterObj::getId() const {
    return monster != nullptr ? monster->getId() : 0;
}
