#pragma once
#include <json/json.h>

#include <string>

// What the definitions of heroes and monsters share: pictures, the three main stats, the two
// skills, hit points, attacks, defences, conversion ratios and an innate fruit. One record per id
// is built by the game data's lookups and shared for the whole run.
class DT_CBase {
  public:
    // An attack that reads 0 in the table counts as this much.
    static constexpr int kDefaultAttack = 200;
    // A defence that reads 0 in the table counts as this much.
    static constexpr int kDefaultDefence = 100;

    DT_CBase() = default;
    virtual ~DT_CBase() = default;

    // Reads the hero-table layout of the shared fields.
    virtual void init(const Json::Value& entry);

    int getId() const { return id_; }
    // Stores at most 2,000,000,000.
    void setId(int v);
    std::string getName() const { return name_; }
    void setName(const std::string& v) { name_ = v; }
    // The portrait picture name.
    std::string getHeadId() const { return headId_; }
    void setHeadId(const std::string& v) { headId_ = v; }
    // atctionId: the name of the fighter's battle animation set.
    std::string getAtctionId() const { return atctionId_; }
    void setAtctionId(const std::string& v) { atctionId_ = v; }
    int getStrength() const { return strength_; }
    void setStrength(int v) { strength_ = v; }
    int getAgile() const { return agile_; }
    void setAgile(int v) { agile_ = v; }
    int getIntelligence() const { return intelligence_; }
    void setIntelligence(int v) { intelligence_ = v; }
    int getNormalAtk() const { return normalAtk_; }
    void setNormalAtk(int v) { normalAtk_ = v; }
    int getRageAtkSkill() const { return rageAtkSkill_; }
    void setRageAtkSkill(int v) { rageAtkSkill_ = v; }
    int getHp() const { return hp_; }
    void setHp(int v) { hp_ = v; }
    int getPhyAttack() const { return phyAttack_; }
    void setPhyAttack(int v) { phyAttack_ = v; }
    // killAttack: the bisha attack.
    int getKillAttack() const { return killAttack_; }
    void setKillAttack(int v) { killAttack_ = v; }
    int getMgcAttack() const { return mgcAttack_; }
    void setMgcAttack(int v) { mgcAttack_ = v; }
    int getPhyDefend() const { return phyDefend_; }
    void setPhyDefend(int v) { phyDefend_ = v; }
    int getKillDefend() const { return killDefend_; }
    void setKillDefend(int v) { killDefend_ = v; }
    int getMgcDefend() const { return mgcDefend_; }
    void setMgcDefend(int v) { mgcDefend_ = v; }
    // The six conversion ratios, in units of 1/10000.
    int getPhyFDmgRatio() const { return phyFDmgRatio_; }
    void setPhyFDmgRatio(int v) { phyFDmgRatio_ = v; }
    int getKillFDmgRatio() const { return killFDmgRatio_; }
    void setKillFDmgRatio(int v) { killFDmgRatio_ = v; }
    int getMgcFDmgRatio() const { return mgcFDmgRatio_; }
    void setMgcFDmgRatio(int v) { mgcFDmgRatio_ = v; }
    int getPhyFEptRatio() const { return phyFEptRatio_; }
    void setPhyFEptRatio(int v) { phyFEptRatio_ = v; }
    int getKillFEptRatio() const { return killFEptRatio_; }
    void setKillFEptRatio(int v) { killFEptRatio_ = v; }
    int getMgcFEptRatio() const { return mgcFEptRatio_; }
    void setMgcFEptRatio(int v) { mgcFEptRatio_ = v; }
    // The id of a fruit the fighter always carries; 0 = none.
    int getInnateFruitSkill() const { return innateFruitSkill_; }
    void setInnateFruitSkill(int v) { innateFruitSkill_ = v; }

  protected:
    // Attacks that read 0 become kDefaultAttack, defences kDefaultDefence.
    void applyDefaults();

  private:
    int id_ = 0;
    std::string name_;
    std::string headId_;
    std::string atctionId_;
    int strength_ = 0;
    int agile_ = 0;
    int intelligence_ = 0;
    int normalAtk_ = 0;
    int rageAtkSkill_ = 0;
    int hp_ = 0;
    int phyAttack_ = 0;
    int killAttack_ = 0;
    int mgcAttack_ = 0;
    int phyDefend_ = 0;
    int killDefend_ = 0;
    int mgcDefend_ = 0;
    int phyFDmgRatio_ = 0;
    int killFDmgRatio_ = 0;
    int mgcFDmgRatio_ = 0;
    int phyFEptRatio_ = 0;
    int killFEptRatio_ = 0;
    int mgcFEptRatio_ = 0;
    int innateFruitSkill_ = 0;
};
