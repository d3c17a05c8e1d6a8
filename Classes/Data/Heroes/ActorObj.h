#pragma once
#include <json/json.h>

#include <array>
#include <memory>
#include <string>
#include <vector>

#include "Classes/Data/Heroes/CobjBase.h"
#include "engine/base/Color.h"

class DT_Actor;
class EquipObj;
class BaowuObj;
class YuansuObj;
class ShizhuangObj;

// The grade of one conversion ratio as the hero screen shows it: a name and its colour.
struct ZhuanhuanGrade {
    std::string name;
    vorlan::Color3B color;
};

// The grade of a conversion ratio given as a fraction (stored value / 10000) on the ladder "E" ... "X":
// the first grade whose threshold is above the value, in single precision. The attack side (the attack
// ratios) and the defence side have their own thresholds; a value at or past the top threshold takes the
// top grade.
ZhuanhuanGrade zhuanhuanGrade(bool attackSide, float value);

// A hero the player owns: a fighter built on a hero record, carrying what the player develops:
// level and experience, favour, rebirths, seven equipment slots, six treasure slots, eight element
// slots, three fruit slots and a talent. getvaule sums every bonus source of the game. The game
// data owns every hero; a hero owns what sits in its slots.
class ActorObj : public CobjBase {
  public:
    // The level cap of every hero.
    static constexpr int kMaxLevel = 180;
    static constexpr int kEquipSlots = 7;
    // Treasure (baowu) slot t - 1 holds the treasure of type t.
    static constexpr int kBaowuSlots = 6;
    // Element (yuansu) slot t - 1 holds the element of type t.
    static constexpr int kYuansuSlots = 8;
    // Growth of the record's attacks and defences per hero level.
    static constexpr int kAttackPerLevel = 6;
    static constexpr int kDefencePerLevel = 2;
    // zhuanshen (rebirth): a hero needs level kRebirthBaseLevel + kRebirthLevelStep x rebirths.
    static constexpr int kRebirthBaseLevel = 50;
    static constexpr int kRebirthLevelStep = 5;
    // After a rebirth a hero may wear items up to limit kWearBase + kWearStep x rebirths.
    static constexpr int kWearBase = 45;
    static constexpr int kWearStep = 5;
    // A talent's levels run 0..kTalentMaxLevel.
    static constexpr int kTalentMaxLevel = 10;

    ActorObj();
    ~ActorObj() override;

    // A new hero of that id: level 1, its innate fruit in slot 1 and its talent at level 0.
    void init(int actorId);
    // A saved hero (see tojson).
    virtual void init(const Json::Value& save);
    // Writes the hero's save object.
    virtual void tojson(Json::Value& save) const;

    // Record pass-throughs.
    int getId() const override;
    std::string getname() const override;
    std::string getAcionId() const override;
    std::string geticon() const override;
    DT_Skill* getNormalskill() const override;
    DT_Skill* getBishaskill() const override;
    // The favour skill and the favour level that teaches it.
    int getgiftskill() const;
    int getgiftskilllv() const;
    int getstarlv() const;
    // The liked and disliked favour-gift kinds.
    int getlike() const;
    int getunlike() const;
    // Growth of strength, agility and intelligence per rebirth.
    int getstrup() const;
    int getagiup() const;
    int getintup() const;
    // The hero record (owned by the game data).
    DT_Actor* getActor() const { return actor; }

    // The sum of every bonus source for one kind.
    int getvaule(PROPERTY kind) const override;
    // The base main stats: record value + growth per rebirth x rebirths.
    virtual int getstr() const;
    virtual int getagi() const;
    virtual int getint() const;
    // The six conversion ratios (zpatk: physical attack ratio, and so on).
    virtual int getzpatk() const;
    virtual int getzbatk() const;
    virtual int getzmatk() const;
    virtual int getzpdef() const;
    virtual int getzbdef() const;
    virtual int getzmdef() const;
    // The grade of conversion ratio which (0..5: kinds 35, 37, 39, 36, 38, 40).
    ZhuanhuanGrade getzhuanhuan(int which) const;
    // Writes that grade on a text label of the hero screen.
    template <class Label>
    void setzhuanhuan(Label* label, int which) const {
        ZhuanhuanGrade grade = getzhuanhuan(which);
        label->setText(grade.name);
        label->setColor(grade.color);
    }

    // Experience.
    virtual int getNextexp() const;
    void gainexp(int amount);

    // haogan: favour. Its experience and level.
    int gethaoganExp() const { return haoganExp; }
    void sethaoganExp(int v);
    int gethaoganlv() const { return haoganlv; }
    void sethaoganlv(int v);
    int getExp() const { return exp; }
    void setExp(int v);
    int getZhuanshen() const { return zhuanshencishu; }
    void setZhuanshen(int v);
    bool isMain() const { return ismain; }

    // Rebirth: back to level 1 for one more rebirth, keeping the experience spent since the
    // threshold. Acts only when the hero qualifies.
    virtual void zhuanshen();
    // Whether the next favour level is open to the hero now.
    bool canhaogan() const;
    // Favour experience from the current favour level to the next; 0 where the table ends.
    int getnexthaoganext() const;
    // Adds favour experience with favour level-ups.
    void gainhaoganexp(int amount);
    // The favour bonus of one kind.
    int gethaogannengli(PROPERTY kind) const;
    // jinjie: advancement into the hero record actorId, keeping the hero's progress.
    void jinjie(int actorId);

    // Equipment slots (Eqtype 1..7).
    EquipObj* getWeapon() const { return getEquip(EQ_WEAPON); }
    EquipObj* getRing() const { return getEquip(EQ_RING); }
    EquipObj* getBook() const { return getEquip(EQ_BOOK); }
    EquipObj* getCloth() const { return getEquip(EQ_CLOTH); }
    EquipObj* getHat() const { return getEquip(EQ_HAT); }
    EquipObj* getDoupeng() const { return getEquip(EQ_DOUPENG); }
    EquipObj* getXianglian() const { return getEquip(EQ_XIANGLIAN); }
    // The piece in slot t (1..7), or null.
    EquipObj* getEquip(int t) const;
    // Plain slot setters: they hand back what the slot held.
    std::unique_ptr<EquipObj> setWeapon(std::unique_ptr<EquipObj> e);
    std::unique_ptr<EquipObj> setRing(std::unique_ptr<EquipObj> e);
    std::unique_ptr<EquipObj> setBook(std::unique_ptr<EquipObj> e);
    std::unique_ptr<EquipObj> setCloth(std::unique_ptr<EquipObj> e);
    std::unique_ptr<EquipObj> setHat(std::unique_ptr<EquipObj> e);
    std::unique_ptr<EquipObj> setDoupeng(std::unique_ptr<EquipObj> e);
    std::unique_ptr<EquipObj> setXianglian(std::unique_ptr<EquipObj> e);
    std::unique_ptr<EquipObj> setEquip(int t, std::unique_ptr<EquipObj> e);
    // The treasure of type t (1..6) and the element of type t (1..8), or null.
    BaowuObj* getBaowu(int t) const;
    YuansuObj* getYuansu(int t) const;

    // Puts a piece from the equipment bag on; the piece worn before goes back to the bag.
    // False, changing nothing, when the level rule refuses it, its type is not a slot, or it is
    // not in the bag.
    bool equip(EquipObj* piece);
    // Takes the piece of slot t (1..7) off, into the bag.
    virtual void down(Eqtype t);
    // Puts a treasure from the treasure list on (same level rule and refusals as equip).
    bool equipbw(BaowuObj* treasure);
    // Takes the treasure of type t (1..6) off, into the treasure list.
    void downbw(int t);
    // Puts an element from the element list on; false only when it is not in the list or its
    // type is not 1..8.
    bool equipys(YuansuObj* element);
    // Takes the element of type t (1..8) off, into the element list.
    void downys(int t);
    // Puts a fruit from the fruit list into slot 1..3; slot 1 refuses while it holds the hero's
    // innate fruit. True when the fruit went in.
    bool equipemgs(EMGuoshiObj* fruit, int slot);
    // Takes a removable fruit the hero holds off, into the fruit list.
    void downemgs(EMGuoshiObj* fruit);

    // A hero has no costume slot: these do nothing and answer null (the main character has one).
    virtual void equipshizhuang(ShizhuangObj* costume);
    virtual ShizhuangObj* getshizhuang() const;

    // The level rule of equipment and treasures with level limit `limit`.
    bool canwear(int limit) const;

    // Fruits a loaded save left in slot 1 where the record's innate fruit belongs and that found no
    // free fruit slot. Loading never touches the bag; the game data moves these into the fruit bag
    // after it has accepted the save.
    std::vector<std::unique_ptr<EMGuoshiObj>> takereturnedfruits();

  protected:
    // The record part of getvaule (before any bonus source).
    int recordPart(PROPERTY kind) const;
    // Every bonus source of a hero, summed for one kind.
    int bonusPart(PROPERTY kind) const;
    // The save object's fields, without the main-character extras.
    void writeHero(Json::Value& save) const;
    void readHero(const Json::Value& save);
    // Makes fruit slot 1 hold exactly the record's innate fruit (or leaves it when there is none).
    void installInnateFruit();

    // The hero record (owned by the game data).
    DT_Actor* actor = nullptr;
    int haoganExp = 0;
    int haoganlv = 0;
    int exp = 0;
    int zhuanshencishu = 0;
    bool ismain = false;
    std::array<std::unique_ptr<EquipObj>, kEquipSlots> equips_;
    std::array<std::unique_ptr<BaowuObj>, kBaowuSlots> baowu_;
    std::array<std::unique_ptr<YuansuObj>, kYuansuSlots> yuansu_;
    std::vector<std::unique_ptr<EMGuoshiObj>> returnedfruits_;
};
