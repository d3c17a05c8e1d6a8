#pragma once
#include <type_traits>

#include "Classes/Battle/BattleObj.h"
#include "Classes/Battle/Buffs/BuffBase.h"
#include "Classes/Battle/Buffs/BuffMath.h"

// Buffs that shift numbers of their holder while held: a chance, a defence or damage factor, a bonus
// or a reduction. Each moves its fields by an amount when it takes hold and by the same amount back
// when it is removed.

// How a shift buff turns its canshu into the amount it moves; the amount is stored back into canshu,
// and the removal moves by that stored amount.
enum class Scale { Same, Div10, Div100, Mul10, Mul100 };

// An int field moves as int(float(field) + amount); a float field as field + amount, in float.
inline void shiftField(int& field, float amount) {
    field = buffmath::trunc(static_cast<float>(field) + amount);
}
inline void shiftField(float& field, float amount) {
    field += amount;
}

// Moves Fields by Sign times canshu rescaled by S, all in single precision.
template <int Sign, Scale S, auto... Fields>
class CanshuShift : public BuffBase {
  public:
    using BuffBase::BuffBase;

    HpSp doapend() override {
        canshu = rescaled();
        move(1);
        return {};
    }
    void doremove() override { move(-1); }

  protected:
    float rescaled() const {
        switch (S) {
            case Scale::Div10:
                return canshu / 10;
            case Scale::Div100:
                return canshu / 100;
            case Scale::Mul10:
                return canshu * 10;
            case Scale::Mul100:
                return canshu * 100;
            case Scale::Same:
                break;
        }
        return canshu;
    }
    void move(int direction) {
        float amount = static_cast<float>(Sign * direction) * canshu;
        (shiftField(holder->*Fields, amount), ...);
    }
};

// Moves float Fields by the fixed step Sign * Milli / 1000, computed in double precision on each
// float and stored back as a float.
template <int Sign, int Milli, auto... Fields>
class StepShift : public BuffBase {
  public:
    using BuffBase::BuffBase;

    HpSp doapend() override {
        move(1);
        return {};
    }
    void doremove() override { move(-1); }

  private:
    void move(int direction) {
        double step = static_cast<double>(Sign * direction * Milli) / 1000.0;
        (buffmath::stepDouble(holder->*Fields, step), ...);
    }
};

// gedang: block chance + 10 x canshu.
class BuffGedang : public CanshuShift<1, Scale::Mul10, &BattleObj::gedang> {
  public:
    BuffGedang() : CanshuShift({.icon = "beffect_8", .addeff = "beffect_7"}, {.addpos = 1}) {}
};

// pojia: armour break, own defence factor - canshu / 10.
class Buffpojia : public CanshuShift<-1, Scale::Div10, &BattleObj::fangyuxishu> {
  public:
    Buffpojia() : CanshuShift({.icon = "beffect_25", .addeff = "beffect_24"}, {.bad = true, .addpos = 1}) {}
};

// kuangbao: berserk, damage factor + canshu / 10.
class Buffkuangbao : public CanshuShift<1, Scale::Div10, &BattleObj::shanghaixishu> {
  public:
    Buffkuangbao() : CanshuShift({.icon = "beffect_14", .addeff = "beffect_13"}) {}
};

// Critical chance + 10 x canshu.
class BuffCri : public CanshuShift<1, Scale::Mul10, &BattleObj::baoji> {
  public:
    BuffCri() : CanshuShift({.icon = "beffect_6", .addeff = "beffect_5"}) {}
};

// shouhu: guard, own defence factor + 0.1.
class BUFFshouhu : public StepShift<1, 100, &BattleObj::fangyuxishu> {
  public:
    BUFFshouhu() : StepShift({.icon = "beffect_12", .addeff = "beffect_11"}) {}
};

// xiuren: rusty blade, damage factor - canshu / 10.
class BUFFxiuren : public CanshuShift<-1, Scale::Div10, &BattleObj::shanghaixishu> {
  public:
    BUFFxiuren() : CanshuShift({.icon = "beffect_27", .addeff = "beffect_26"}, {.bad = true, .addpos = 1}) {}
};

// Dodge chance - 100 x canshu.
class BUFFMiss : public CanshuShift<-1, Scale::Mul100, &BattleObj::shanbi> {
  public:
    BUFFMiss() : CanshuShift({.icon = "beffect_8", .addeff = "beffect_7"}) {}
};

// jian mofang: the magic defence the holder's hits face - 0.1.
class BuffJianmofangp : public StepShift<-1, 100, &BattleObj::mfangxishu> {
  public:
    BuffJianmofangp()
        : StepShift({.icon = "beffect_25", .addeff = "beffect_24"}, {.bad = true, .addpos = 1}) {}
};

// The physical defence the holder's hits face + 0.2.
class Buffjianwufangp : public StepShift<1, 200, &BattleObj::pfangxishu> {
  public:
    Buffjianwufangp() : StepShift({.icon = "beffect_25", .addeff = "beffect_24"}, {.addpos = 1}) {}
};

// jia mogong: extra magic attack of canshu, held but read by no rule.
class Buffjiamogong : public CanshuShift<1, Scale::Same, &BattleObj::jiamogong> {
  public:
    Buffjiamogong() : CanshuShift({.icon = "beffect_27", .addeff = "beffect_26"}, {.addpos = 1}) {}
};

// silie: tear, rage-skill damage taken + 0.1.
class Buffsilie : public StepShift<1, 100, &BattleObj::bishashoushang> {
  public:
    Buffsilie() : StepShift({.icon = "beffect_33"}, {.bad = true}) {}
};

// The damage bonuses and reductions of normal attacks (putong) and rage skills (nuqi), + canshu / 100.
class Buffputongshanghai : public CanshuShift<1, Scale::Div100, &BattleObj::putongshanghai> {};
class Buffputongjianshang : public CanshuShift<1, Scale::Div100, &BattleObj::putongjianshang> {};
class Buffnuqishanghai : public CanshuShift<1, Scale::Div100, &BattleObj::nuqishanghai> {};
class Buffnuqijianshang : public CanshuShift<1, Scale::Div100, &BattleObj::nuqijianshang> {};

// shouhu zuanshi: outgoing damage factor - 0.05.
class BUFFshouhuzuanshi : public StepShift<-1, 50, &BattleObj::shanghaixishu> {};

// jianshao shanghai: both damage reductions + canshu %.
class BUFFjianshaoshanghai
    : public CanshuShift<1, Scale::Div100, &BattleObj::nuqijianshang, &BattleObj::putongjianshang> {};

// dansha: magic attack + 500 while held.
class BuffDansha1 : public BuffBase {
  public:
    HpSp doapend() override;
    void doremove() override;
};

// liliang: strength bonus of canshu % of the holder's own strength ratio.
class Buffliliang : public CanshuShift<1, Scale::Same, &BattleObj::strplus> {
  public:
    HpSp doapend() override;
};

// xueshao gonggao: before each own action the damage factor is set to 2 - hp share. It sets rather
// than adds and has no undo, so the factor keeps its last value after the buff has run out.
class Buffxueshaogonggao : public BuffBase {
  public:
    HpSp dobeforeatk() override;
};
