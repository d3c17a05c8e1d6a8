#pragma once
#include <json/json.h>

#include <string>
#include <vector>

#include "Classes/Data/Records/BuffStruct.h"

// The definition of one skill, read once from its skill-table entry and shared for the whole run.
// Fighters point to their skills; the battle reads every field during a strike and builds
// short-lived follow-up strikes from a source skill with setspatk.
class DT_Skill {
  public:
    // Rage a target of an ordinary skill gains from being hit.
    static constexpr int kOrdinaryRage = 25;
    // Scopes above this one are not ordinary strikes.
    static constexpr int kOrdinaryScopeMax = 19;
    // Move position of a follow-up strike: it attacks from where it stands.
    static constexpr int kFollowUpMove = 2;

    DT_Skill() = default;

    // Fills the record from its table entry; every key is optional.
    void init(const Json::Value& entry);
    // Turns a fresh record into a follow-up strike of source (the caller then sets type and range).
    void setspatk(const DT_Skill* source);

    // True for the attacking formula types.
    bool isgongji() const;
    // The rage yield (the same field as getSongnu).
    int getnuqi() const { return songnu_; }
    // Ids of the skills chained after this one.
    std::vector<int>& getComplexSkill() { return complexSkill_; }
    const std::vector<int>& getComplexSkill() const { return complexSkill_; }

    // mpostionType: where the attacker moves before striking in the playback.
    int getMpostionType() const { return mpostionType_; }
    void setMpostionType(int v) { mpostionType_ = v; }
    int getId() const { return id_; }
    void setId(int v) { id_ = v; }
    // range: the coefficient of the damage or healing formula.
    int getRange() const { return range_; }
    void setRange(int v) { range_ = v; }
    // tpye: selects the damage or healing formula.
    int getTpye() const { return tpye_; }
    void setTpye(int v) { tpye_ = v; }
    std::string getIcon() const { return icon_; }
    void setIcon(const std::string& v) { icon_ = v; }
    std::string getName() const { return name_; }
    void setName(const std::string& v) { name_ = v; }
    std::string getDistancePath() const { return distancePath_; }
    void setDistancePath(const std::string& v) { distancePath_ = v; }
    std::string getHitEffct() const { return hitEffct_; }
    void setHitEffct(const std::string& v) { hitEffct_ = v; }
    std::string getAttackEffct() const { return attackEffct_; }
    void setAttackEffct(const std::string& v) { attackEffct_ = v; }
    std::string getDes() const { return des_; }
    void setDes(const std::string& v) { des_ = v; }
    std::string getSkillTip() const { return skillTip_; }
    void setSkillTip(const std::string& v) { skillTip_ = v; }
    // scope: which and how many targets the strike takes.
    int getScope() const { return scope_; }
    void setScope(int v) { scope_ = v; }
    // isbisha: a rage (bisha) skill.
    bool getIsbisha() const { return isbisha_; }
    void setIsbisha(bool v) { isbisha_ = v; }
    // xiaodi: a table flag that keeps the skill out of the ordinary-skill defaults.
    bool getXiaodi() const { return xiaodi_; }
    void setXiaodi(bool v) { xiaodi_ = v; }
    // dantiqi: rage goes to the first target only.
    bool getdantiqi() const { return dantiqi_; }
    void setdantiqi(bool v) { dantiqi_ = v; }
    // kegedang: the strike can be blocked.
    bool getKegedang() const { return kegedang_; }
    void setKegedang(bool v) { kegedang_ = v; }
    // keshanbi: the strike can be dodged.
    bool getKeshanbi() const { return keshanbi_; }
    void setKeshanbi(bool v) { keshanbi_ = v; }
    // bujianu: the strike gives no rage.
    bool getBujianu() const { return bujianu_; }
    void setBujianu(bool v) { bujianu_ = v; }
    // bimingzhong: the strike always hits.
    bool getBimingzhong() const { return bimingzhong_; }
    void setBimingzhong(bool v) { bimingzhong_ = v; }
    int getAttackEffctPosition() const { return attackEffctPosition_; }
    void setAttackEffctPosition(int v) { attackEffctPosition_ = v; }
    // strdmg, intdmg, agidmg, plusdmg: coefficients of the follow-up strikes.
    int getstrdmg() const { return strdmg_; }
    void setstrdmg(int v) { strdmg_ = v; }
    int getintdmg() const { return intdmg_; }
    void setintdmg(int v) { intdmg_ = v; }
    int getagidmg() const { return agidmg_; }
    void setagidmg(int v) { agidmg_ = v; }
    int getplusdmg() const { return plusdmg_; }
    void setplusdmg(int v) { plusdmg_ = v; }
    // songnu: rage a target gains from being hit.
    int getSongnu() const { return songnu_; }
    void setSongnu(int v) { songnu_ = v; }
    // xixue: percent of the strike's damage that heals the weakest fighter of the acting side.
    int getXixue() const { return xixue_; }
    void setXixue(int v) { xixue_ = v; }
    // xixueself: percent of each target's damage that heals the attacker.
    int getXixueself() const { return xixueself_; }
    void setXixueself(int v) { xixueself_ = v; }

    // The buffs the strike applies.
    std::vector<buffsruct> buffvec;

  private:
    int mpostionType_ = 0;
    int id_ = 0;
    int range_ = 0;
    int tpye_ = 0;
    std::string icon_;
    std::string name_;
    std::string distancePath_;
    std::string hitEffct_;
    std::string attackEffct_;
    std::string des_;
    std::string skillTip_;
    int scope_ = 0;
    std::vector<int> complexSkill_;
    bool isbisha_ = false;
    bool xiaodi_ = false;
    bool dantiqi_ = false;
    bool kegedang_ = false;
    bool keshanbi_ = false;
    bool bujianu_ = false;
    bool bimingzhong_ = false;
    int attackEffctPosition_ = 0;
    int strdmg_ = 0;
    int intdmg_ = 0;
    int agidmg_ = 0;
    int plusdmg_ = 0;
    int songnu_ = 0;
    int xixue_ = 0;
    int xixueself_ = 0;
};
