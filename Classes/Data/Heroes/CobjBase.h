#pragma once
#include <array>
#include <memory>
#include <string>

#include "Classes/Data/Items/Property.h"

class DT_Skill;
class EMGuoshiObj;
class Tianfu;

// Every fighter of the game: an owned hero, the main character or an enemy monster. It answers
// each attribute by PROPERTY through getvaule and derives the ten totals the battle and the hero
// screens read. It also holds a level, three fruit slots, a talent and its two skills. The battle
// reads a fighter only through this class.
class CobjBase {
  public:
    // Fruit slots are numbered 1..3.
    static constexpr int kFruitSlots = 3;
    // Percent kinds and ratios are in units of 1/10000.
    static constexpr float kPercentUnit = 10000.0f;

    CobjBase();
    virtual ~CobjBase();
    CobjBase(const CobjBase&) = delete;
    CobjBase& operator=(const CobjBase&) = delete;

    // emo (e'mo guoshi): the fruit slots. The getters look; the setters put a fruit in and hand
    // back whatever the slot held, so nothing is freed or moved behind the caller's back.
    EMGuoshiObj* getEmo1() const { return emo_[0].get(); }
    EMGuoshiObj* getEmo2() const { return emo_[1].get(); }
    EMGuoshiObj* getEmo3() const { return emo_[2].get(); }
    std::unique_ptr<EMGuoshiObj> setEmo1(std::unique_ptr<EMGuoshiObj> fruit);
    std::unique_ptr<EMGuoshiObj> setEmo2(std::unique_ptr<EMGuoshiObj> fruit);
    std::unique_ptr<EMGuoshiObj> setEmo3(std::unique_ptr<EMGuoshiObj> fruit);
    // The fruit in slot 1..3, or null (also for any other slot number).
    EMGuoshiObj* getEmo(int slot) const;
    std::unique_ptr<EMGuoshiObj> setEmo(int slot, std::unique_ptr<EMGuoshiObj> fruit);

    int getLv() const { return lv; }
    // Stores at most 2,000,000,000.
    virtual void setLv(int value);

    // The attribute value of one kind; the base answers 0.
    virtual int getvaule(PROPERTY kind) const;

    // The derived totals: base kind x (1 + percent kind / 10000), in single precision, truncated.
    int gethp() const;
    int getpatk() const;
    int getbatk() const;
    int getmatk() const;
    int getpdef() const;
    int getbdef() const;
    int getmdef() const;
    int getintall() const;
    int getagiall() const;
    int getstrall() const;

    virtual std::string getname() const = 0;
    // The normal-attack and bisha (rage) skills; never null once the tables are loaded.
    virtual DT_Skill* getNormalskill() const = 0;
    virtual DT_Skill* getBishaskill() const = 0;
    // The name of the fighter's battle animation set.
    virtual std::string getAcionId() const = 0;
    // The portrait name.
    virtual std::string geticon() const = 0;
    // The data-record id.
    virtual int getId() const = 0;

    // tianfu: the fighter's talent, or null. Only heroes have one.
    Tianfu* getTianfu() const { return tianfu.get(); }

    // The skill caches, filled on first request.
    mutable DT_Skill* normalskill = nullptr;
    mutable DT_Skill* bishaskill = nullptr;
    std::unique_ptr<Tianfu> tianfu;

  protected:
    // total = base x (percent / 10000 + 1) in float, truncated toward zero.
    int total(PROPERTY base, PROPERTY percent) const;

    std::array<std::unique_ptr<EMGuoshiObj>, kFruitSlots> emo_;
    int lv = 0;
};
