#pragma once

#include <json/json.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "Classes/Data/Items/DT_Item.h"
#include "Classes/Data/Items/GemObj.h"
#include "Classes/Data/Items/Property.h"
#include "engine/base/Color.h"

// EquipObj: a piece of equipment the player owns. It lies in the equipment bag or sits
// in a hero's slot, points to its shared definition and carries its own strengthening
// (qianghua) and gilding (dujin) levels, the money spent on it, its potentials
// (qianneng) and an inlaid gem, which it owns.
class EquipObj {
  public:
    // Prices and limits of the upgrade rules.
    static constexpr int kDujinMax = 20;           // highest gilding level
    static constexpr int kDujinPrice = 1'000'000;  // money per gilding level
    static constexpr int kDujinDivisor = 10;       // a gilding level adds base / 10
    static constexpr int kFenjieYueliPerQuality = 2000;
    static constexpr int kFenjieOverflowUnit = 100'000'000;
    static constexpr int kFenjieOverflowLimit = 20;
    static constexpr int kRandRefineGold = 10;
    static constexpr int kRandRefineMoney = 20'000;
    static constexpr int kFixRefineGold = 5;
    static constexpr int kFixRefineMoney = 10'000;
    static constexpr int kMaxRefineGold = 3'000;

    // Result of decomposing (fenjie) a piece.
    enum FenjieResult : int {
        FENJIE_OK = 0,
        FENJIE_HAS_GEM = 1,     // a gem is inlaid
        FENJIE_NO_YUELI = 2,    // too little yueli
        FENJIE_OVERFLOW = 3,    // the refund would overflow the money balance
        FENJIE_NOT_IN_BAG = 4,  // the piece is not in the equipment bag (worn, or unknown)
    };

    EquipObj();
    ~EquipObj();
    EquipObj(const EquipObj&) = delete;
    EquipObj& operator=(const EquipObj&) = delete;

    int getUid() const { return uid_; }
    void setUid(int v) { uid_ = v; }
    int getLv() const { return lv_; }
    void setLv(int v) { lv_ = capItemInt(v); }
    int getDujinLv() const { return dujinLv_; }
    void setDujinLv(int v) { dujinLv_ = capItemInt(v); }
    int getAllmoney() const { return allmoney_; }
    void setAllmoney(int v) { allmoney_ = capItemInt(v); }

    // A new piece of the id: the sell price as its value, potentials rolled from its table.
    void init(int id);
    // A piece from its save object; damaged input never throws. No pending potentials.
    void init(const Json::Value& save);
    void tojson(Json::Value& out) const;

    int getId() const { return id_; }
    Equipbase* getbase() const { return base_; }
    const std::string& getname() const;
    const std::string& getIcon() const;
    int getQuality() const;
    int getlvlimit() const;
    Eqtype gettype() const;
    int getMaxNumPotentiality() const;
    std::string gettypename() const;
    vorlan::Color3B getnamecolor() const;
    GemObj* getgem() const { return gem_.get(); }
    int getPotentsize() const { return static_cast<int>(provec.size()); }

    // The definition's base values.
    int getbaseHp() const;
    int getbasePhyAtt() const;
    int getbaseKilAtt() const;
    int getbaseMagAtt() const;
    int getbasePhyDef() const;
    int getbaseKilDef() const;
    int getbaseMagDef() const;
    // Growth per level × strengthening level.
    int getupHp() const;
    int getupPhyAtt() const;
    int getupKilAtt() const;
    int getupMagAtt() const;
    int getupPhyDef() const;
    int getupKilDef() const;
    int getupMagDef() const;
    // Base value × gilding level / 10.
    int getdjHp() const;
    int getdjPhyAtt() const;
    int getdjKilAtt() const;
    int getdjMagAtt() const;
    int getdjPhyDef() const;
    int getdjKilDef() const;
    int getdjMagDef() const;

    // The piece's bonus of one kind: its stat, its potentials and its gem.
    int getvaule(PROPERTY k) const;

    // The strengthening fee row (element L: the step from level L); null when missing.
    Json::Value getupgragedata() const;
    // Money for the next strengthening level.
    int getnext() const;
    // Strengthens one level, or with `all` as many as money and the leader's level allow.
    bool upgrage(bool all);
    // Gilds one level, or with `all` as many as money allows, up to level 20.
    bool dujin(bool all);
    // yueli that decomposing costs.
    int getfenjiecostyueli() const;
    // Decomposes the piece into favour gifts, listed in `out` as (id, amount). On success the
    // piece has left the bag: it is handed to `unlinked` when given, else destroyed on return,
    // so the caller must not use its pointer afterwards.
    int fenjie(std::vector<std::pair<int, int>>& out, std::unique_ptr<EquipObj>* unlinked = nullptr);
    // Inlays a gem from the gem bag (returning an inlaid one to it), or with null takes the gem out.
    // A gem for another slot, or one that is not in the gem bag, changes nothing.
    void apendgem(GemObj* gem);
    // Hands the inlaid gem to the caller, leaving the piece without one.
    std::unique_ptr<GemObj> takegem() { return std::move(gem_); }

    // xilian: refining. Each pays first, then writes the pending potentials.
    bool randxilian(bool gold);
    bool fixxilian(bool gold);
    bool fixxilianmax();
    // Accepts the pending potentials, when there are any.
    void xiliansure();
    // The maximum at a grade of pending potential i; 0 when it has none.
    int getpromax(int i, int grade) const;

    // The potentials that count (saved) and the last refine result (never saved).
    ProList provec;
    ProList newprovec;

  private:
    int statValue(PROPERTY k) const;
    DT_Poten* poten() const;
    bool canStrengthen(int cost) const;
    bool canGild() const;
    void payAndRaise(int& level, int cost);
    bool isInBag() const;
    void drawMaterials(std::vector<std::pair<int, int>>& out) const;

    int id_ = 0;
    std::unique_ptr<GemObj> gem_;
    Equipbase* base_ = nullptr;
    int uid_ = 0;
    int lv_ = 0;
    int dujinLv_ = 0;
    int allmoney_ = 0;
};
