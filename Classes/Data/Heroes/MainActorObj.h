#pragma once
#include "Classes/Data/Heroes/ActorObj.h"

// The player's own character, the leader: a hero whose name, battle skills, main stats and
// conversion ratios come from the player (the rebirth table and the followed star-chart branch),
// with an extra costume slot, a steeper experience curve and a paid class change of at most
// seven steps as its rebirth.
class MainActorObj : public ActorObj {
  public:
    // The highest class-change (rebirth) count.
    static constexpr int kMaxRebirth = 7;

    MainActorObj();
    ~MainActorObj() override;

    std::string getname() const override;
    DT_Skill* getNormalskill() const override;
    DT_Skill* getBishaskill() const override;
    std::string getAcionId() const override;
    int getvaule(PROPERTY kind) const override;
    int getstr() const override;
    int getagi() const override;
    int getint() const override;
    int getzpatk() const override;
    int getzbatk() const override;
    int getzmatk() const override;
    int getzpdef() const override;
    int getzbdef() const override;
    int getzmdef() const override;
    int getNextexp() const override;

    // The class change: pays and takes one more step when the four requirements hold.
    void zhuanshen() override;
    // shizhuang: the costume. The one worn before goes back to the costume list.
    void equipshizhuang(ShizhuangObj* costume) override;
    ShizhuangObj* getshizhuang() const override { return shizhuang.get(); }
    // 1..7 as for every hero; 8 takes the costume off.
    void down(Eqtype t) override;

    void tojson(Json::Value& save) const override;
    void init(const Json::Value& save) override;
    using ActorObj::init;

  private:
    // The rebirth-table row of the current rebirth count.
    const Json::Value& rebirthRow() const;
    // A conversion ratio from the followed branch or from the rebirth table.
    int ratio(PROPERTY branchKind, const char* rowKey) const;

    std::unique_ptr<ShizhuangObj> shizhuang;
};
