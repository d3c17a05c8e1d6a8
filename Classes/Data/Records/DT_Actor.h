#pragma once
#include "Classes/Data/Records/DT_CBase.h"

// The definition of a hero: the shared fighter fields plus its talent, description, growth per
// rebirth, hit-point growth, star level and favour data.
class DT_Actor : public DT_CBase {
  public:
    // A liked gift kind that reads 0 counts as this kind.
    static constexpr int kDefaultLike = 1;
    // A disliked gift kind that reads 0 counts as this kind.
    static constexpr int kDefaultMislike = 2;

    DT_Actor() = default;
    ~DT_Actor() override = default;

    void init(const Json::Value& entry) override;

    // tf (tianfu): the id of the hero's talent; 0 = none.
    int getTf() const { return tf_; }
    void setTf(int v) { tf_ = v; }
    std::string getDesc() const { return desc_; }
    void setDesc(const std::string& v) { desc_ = v; }
    // Added to strength, agility and intelligence once per rebirth.
    int getStgRebirth() const { return stgRebirth_; }
    void setStgRebirth(int v) { stgRebirth_ = v; }
    int getAglRebirth() const { return aglRebirth_; }
    void setAglRebirth(int v) { aglRebirth_ = v; }
    int getItgRebirth() const { return itgRebirth_; }
    void setItgRebirth(int v) { itgRebirth_ = v; }
    // Hit points gained per hero level.
    int getHpIcs() const { return hpIcs_; }
    void setHpIcs(int v) { hpIcs_ = v; }
    int getStarLevel() const { return starLevel_; }
    void setStarLevel(int v) { starLevel_ = v; }
    // good_will: favour. The liked and disliked gift kinds, the favour skill and its level.
    int getGood_will_like() const { return goodWillLike_; }
    void setGood_will_like(int v) { goodWillLike_ = v; }
    int getGood_will_mislike() const { return goodWillMislike_; }
    void setGood_will_mislike(int v) { goodWillMislike_ = v; }
    int getGood_will_skillid() const { return goodWillSkillid_; }
    void setGood_will_skillid(int v) { goodWillSkillid_ = v; }
    int getGood_will_skilllv() const { return goodWillSkilllv_; }
    void setGood_will_skilllv(int v) { goodWillSkilllv_ = v; }

  private:
    int tf_ = 0;
    std::string desc_;
    int stgRebirth_ = 0;
    int aglRebirth_ = 0;
    int itgRebirth_ = 0;
    int hpIcs_ = 0;
    int starLevel_ = 0;
    int goodWillLike_ = 0;
    int goodWillMislike_ = 0;
    int goodWillSkillid_ = 0;
    int goodWillSkilllv_ = 0;
};
