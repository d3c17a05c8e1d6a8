#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Classes/Battle/BattleTypes.h"
#include "Classes/Data/Records/BuffStruct.h"

// The buff type ids. The tables of skills, talents and fruits store these numbers, so they never change.
enum BUFFTYPE : int {
    BT_JIANNU = 1,             // jiannu: rage loss
    BT_JIANU = 2,              // jianu: rage gain
    BT_TUOLI = 3,              // tuoli: exhaustion
    BT_XUANYUN = 4,            // stun
    BT_GEDANG = 5,             // block chance up
    BT_HUNLUAN = 6,            // confusion
    BT_WUMIAN = 7,             // physical immunity
    BT_BIMIAN = 8,             // rage-skill immunity
    BT_MOMIAN = 9,             // magic immunity
    BT_WUDI = 10,              // invincible
    BT_MEIHUO = 11,            // charm
    BT_DU = 12,                // poison
    BT_POJIA = 13,             // armour break
    BT_KUANGBAO = 14,          // berserk
    BT_CRI = 15,               // critical chance up
    BT_ZHILIAO = 16,           // heal
    BT_SHOUHU = 17,            // guard
    BT_XIUREN = 18,            // rusty blade
    BT_SHAO = 19,              // burn
    BT_CHENMO = 20,            // silence
    BT_MISS = 21,              // dodge chance down
    BT_BLOOD = 22,             // a tenth of hp lost
    BT_JUSANG = 23,            // dejection
    BT_JIANMOFANGP = 24,       // magic defence faced down
    BT_LIUXUE = 25,            // bleed
    BT_FUSHI = 26,             // corrosion
    BT_HUANGQUAN = 27,         // heal after each own action
    BT_XUESHAOGONGGAO = 29,    // damage up as hp falls
    BT_WUSHIFANGYU = 30,       // hits ignore defence
    BT_JIANWUFANGP = 31,       // physical defence faced up
    BT_JIAMOGONG = 32,         // extra magic attack
    BT_ZHILIAOFENGYING = 33,   // heal block
    BT_DILI = 34,              // reflects a quarter, keeps 1 hp
    BT_PAICHI = 35,            // reflects half
    BT_SILIE = 36,             // tear
    BT_BINGDONG = 38,          // freeze
    BT_SHIHUA = 39,            // petrify
    BT_PUTONGSHANGHAI = 40,    // normal-attack bonus
    BT_PUTONGJIANSHANG = 41,   // normal-attack reduction
    BT_NUQISHANGHAI = 43,      // rage-skill bonus
    BT_NUQIJIANSHANG = 44,     // rage-skill reduction
    BT_MUBAIZHILIAO1 = 50,     // magic heal with rage
    BT_DANSHA1 = 51,           // magic attack + 500
    BT_HEPING = 52,            // hp loss at low rage
    BT_SHEYUN = 53,            // petrify below 76 rage
    BT_QINGCHU = 54,           // qingchu: the cleanse; the action handles it, the factory makes no buff of it
    BT_MUBAIZHILIAO2 = 55,     // stronger magic heal
    BT_RONGYE = 56,            // shield
    BT_TUOMO = 57,             // rage loss when burning
    BT_SHOUHUZUANSHI = 58,     // damage factor - 0.05
    BT_JIANSHAOSHANGHAI = 59,  // both reductions up
    BT_ZUANSHIGUOSHI = 60,     // reductions for some hits
    BT_DIYICISHANGHAI = 61,    // bonus for the first action
    BT_SHITINGGUOSHI = 62,     // reductions for the first hits
    BT_ZHILIAOBG = 63,         // heal of the bisha attack
    BT_ZHILIAOMG = 64,         // heal of the magic attack
    BT_ZK = 65,                // execution
    BT_KILLHUIXUE = 66,        // heal per kill
    BT_FANTAN = 67,            // damage factor with missing hp
    BT_SANYE = 68,             // reductions with missing hp
    BT_CUIZHEN = 69,           // reductions against more hp
    BT_YANGYANG = 70,          // reductions against more rage
    BT_XIONGYING = 71,         // bonus against little rage
    BT_DUOXINXL = 72,          // talent: start rage, reductions
    BT_BAINIAOXL = 73,         // talent: fallen-ally bonus, revive
    BT_GUANLIEXL = 74,         // talent: high-rage bonus
    BT_TIYUEXL = 75,           // talent: low-rage bonus, drain
    BT_PENGSAXL = 76,          // talent: side normal bonus, stun
    BT_HEMITUXL = 77,          // talent: chance of a bonus
    BT_ZHAOKEXL = 78,          // talent: low-hp reductions
    BT_MENQIUXL = 79,          // talent: side reductions, heal
    BT_DANGSU = 80,            // talent: side rage bonus, max hp
    BT_XIEMOXL = 81,           // talent: bonus up to 100 rage
    BT_PENGSAYUN = 82,         // stun against weak magic defence
    BT_JIANNUZOK = 83,         // rage loss when burning
    BT_JIANUXMY = 84,          // rage gain below 55
    BT_DUOXINGS = 85,          // rage bonus over five actions
    BT_MIANYIHUNLUAN = 86,     // immunity to confusion
    BT_MIANYISHIHUA = 87,      // immunity to petrify
    BT_MIANYIJUSANG = 88,      // immunity to dejection
    BT_MIANYISHAO = 89,        // immunity to burn
    BT_MIANYITUOLI = 90,       // immunity to exhaustion
    BT_MIANYIMEIHUO = 91,      // immunity to charm
    BT_MIANYIBINGDONG = 92,    // immunity to freeze
    BT_MIANYIXUANYUN = 93,     // immunity to stun
    BT_MIANYICHENGMO = 94,     // immunity to silence
    BT_MIANYIALL = 99,         // immunity to all control
    BT_KESUXIUXUO = 100,       // talent: revive for an ally
    BT_SHEYUNXIULUO = 101,     // talent: hits deal 1 at low hp
    BT_YAOTANXIULUO = 102,     // talent: charm at low hp
    BT_MUBAIXIULUO = 103,      // talent: opening immunity
    BT_TANMUZHE = 104,         // bonuses with missing hp
    BT_MABI = 120,             // paralysis
    BT_FUHUO = 121,            // revive
    BT_YAOTANNU = 122,         // rage per kill
    BT_MUBAIDUN = 123,         // shield
    BT_MUBAIGONGJI = 124,      // bonus until the next rage skill
    BT_LILIANG = 125,          // strength bonus
};

// The texts a buff shows: its icon while held, the effects played when it takes hold, and a per-round
// effect. An empty text means none.
struct BuffLook {
    const char* icon = "";
    const char* addeff = "";
    const char* pluseff = "";
    const char* roundeff = "";
};

// The flags a kind's constructor sets.
struct BuffFlags {
    bool bad = false;    // a debuff: the cleanse removes it
    bool merge = false;  // a second one of the same type only lengthens the held one
    int addpos = 0;      // where the playback places the take-hold effect
};

// A status effect held by one fighter for a number of rounds. It changes its holder when it takes hold
// (doapend), acts through the hooks below at fixed moments of the battle, and undoes its change in
// doremove. The holder owns its buffs; holder and caster are only looked at.
//
// Hook pairs: doapend, dobeforeatk, doafteratk and doround report {hp the holder lost (negative when
// healed), rage change}; doafterbhurt reports {hp the attacker lost when positive, or minus the heal of
// the holder when negative, rage}; dokill reports {hp healed, rage gained}.
class BuffBase {
  public:
    explicit BuffBase(BuffLook look = {}, BuffFlags flags = {});
    virtual ~BuffBase() = default;
    BuffBase(const BuffBase&) = delete;
    BuffBase& operator=(const BuffBase&) = delete;

    // The factory: rolls the descriptor's chance (one draw 0..9, passing below gailv), then builds the
    // class its type id names. Null for a failed roll or a type without a class.
    static std::unique_ptr<BuffBase> create(const buffsruct& descriptor);
    // Builds the class of a type id without a chance roll; null for a type without a class.
    static std::unique_ptr<BuffBase> make(int type);
    // True when the type id names a buff class.
    static bool known(int type);

    virtual std::string geticon() const { return look_.icon; }
    virtual std::string getaddeff() const { return look_.addeff; }
    virtual std::string getpluseff() const { return look_.pluseff; }
    virtual std::string getroundeff() const { return look_.roundeff; }

    // Asked before a buff from an action takes hold on the target.
    virtual bool canapend(BattleObj* target, BattleObj* attacker);
    virtual void setcanshu(int value) { canshu = static_cast<float>(value); }
    virtual void sethuihe(int value) { huihe = value; }
    // The damage of the hit just taken, before doafterbhurt.
    virtual void setcanshu2(int) {}
    virtual void setcanshu3(int) {}

    // Once, right after the buff was added to its holder.
    virtual HpSp doapend() { return {}; }
    // At the start of the holder's main action.
    virtual HpSp dobeforeatk() { return {}; }
    // After the holder's main action, while it lives; the flag is the action's rage flag.
    virtual HpSp doafteratk(bool /*isbisha*/) { return {}; }
    // Before each hit on the holder (caster is the attacker), before the dodge roll.
    virtual void dobeforehurt(bool /*isbisha*/) {}
    // After a hit on the holder that dealt at least 1 in a main action; descriptors appended to the
    // list are put on the attacker after its action.
    virtual HpSp doafterbhurt(std::vector<buffsruct>& /*forattacker*/) { return {}; }
    // After an action of the holder that killed.
    virtual HpSp dokill(int /*kills*/) { return {}; }
    // The holder's end-of-action tick: one round less; at the last round the buff is undone.
    virtual HpSp doround();
    // The undo: at expiry and by the cleanse; never by the destructor or a merge.
    virtual void doremove() {}
    // When the holder's hp fell below 1, before it is declared dead; may give hp back.
    virtual void dodead() {}
    // When the holder died, with its own side.
    virtual void dodeadteam(const BattleSide& /*side*/) {}
    // When a fighter of the holder's side died, the holder itself included.
    virtual void doduiyoudead(BattleObj* /*dead*/) {}
    // Asked by the damage rule for the conditional bonus types held by the attacker.
    virtual bool canshengxiao(BattleObj* attacker, BattleObj* target);
    // At battle set-up, right after a talent passive took hold, with the player's whole side.
    virtual void doapendteam(const BattleSide& /*side*/) {}

    bool isbad = false;    // a debuff
    bool isfresh = true;   // not yet seen an action start: not ticked
    bool ismerge = false;  // merged into a held buff of the same type
    int addpos = 0;
    int type = 0;
    BattleObj* holder = nullptr;
    BattleObj* caster = nullptr;  // the attacker who applied it, then the attacker of each hit taken
    int huihe = 0;                // huihe: rounds left
    float canshu = 0;             // canshu: the main parameter

  protected:
    // The fighter a take-hold hook reads as its caster: the holder when nobody cast it (set-up buffs,
    // buffs handed back by a target's hook).
    BattleObj& source() const { return caster ? *caster : *holder; }

  private:
    BuffLook look_;
};
