#pragma once
#include "Classes/Data/Heroes/CobjBase.h"

class DT_Monster;

// An enemy fighter: a monster record plus a level, with fixed level growth. The battle set-up
// creates one per monster cell and owns it for one battle.
class MonsterObj : public CobjBase {
  public:
    // Growth per monster level.
    static constexpr int kHpPerLevel = 20;
    static constexpr int kAttackPerLevel = 6;
    static constexpr int kDefencePerLevel = 2;

    MonsterObj();
    ~MonsterObj() override;

    // Takes the record of monsterId, sets the level and gives slot 1 the record's innate fruit.
    void init(int monsterId, int level);

    int getvaule(PROPERTY kind) const override;
    std::string getname() const override;
    DT_Skill* getNormalskill() const override;
    DT_Skill* getBishaskill() const override;
    std::string getAcionId() const override;
    std::string geticon() const override;
    int getId() const override;

    // The monster record (owned by the game data).
    DT_Monster* monster = nullptr;
};
