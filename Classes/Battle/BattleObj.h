#pragma once
#include <memory>
#include <string>
#include <vector>

#include "Classes/Battle/BattleTypes.h"
#include "Classes/Data/Records/BuffStruct.h"

class BuffBase;
class CobjBase;
class DT_Skill;
class EMGuoshiObj;
class Tianfu;

// One fighter for the length of one battle, built from a hero, the main character or a monster.
// From init on the battle reads and changes only this object: hp and rage, attacks and defences,
// chances, the counters and factors that buffs move, and the buffs it holds. It also carries the
// damage formula, the rolls, and the dispatchers that run one hook of every held buff and sum what
// the hooks report. Every field is public: the buff kinds read and change them directly.
class BattleObj {
  public:
    BattleObj();
    ~BattleObj();
    BattleObj(const BattleObj&) = delete;
    BattleObj& operator=(const BattleObj&) = delete;

    // Fills the fighter from its record. For an enemy (iswofang cleared before) the prison tower
    // flag and the difficulty strengthen it.
    void init(CobjBase* fighter);
    // The same with the two strengthening inputs given, so that nothing global is read.
    void init(CobjBase* fighter, bool jianyu, int nandu);

    int getmaxhp() const;
    // The record's fighter number: the cell on the player's side, cell + 10 for an enemy.
    int getpos() const { return iswofang ? pos : pos + 10; }
    int getindexx() const { return pos / 3; }  // column, 0 = front line
    int getindexy() const { return pos % 3; }  // row, 0 = top

    // One roll each against baoji, gedang and shanbi.
    bool isbaoji();
    bool isgedang();
    bool ismiss();

    // hp += n, then cut to the maximum; no lower bound and no heal-block test.
    void addhp(int n);
    // Takes n from hp; true when the fighter died (its buffs' death hooks could not save it).
    bool hurthp(int n);
    // Rage += n unless exhausted (tuoli); no upper bound.
    void addnuqi(int n);
    // Rage -= n, not below 0.
    void hurtsp(int n);
    // The rage skill is ready: rage at least 100 and not silenced.
    bool canbisha() const;

    // The raw damage of one hit of this fighter on target with skill, the action hitting
    // targetCount fighters. Critical hit, block and the floor of 1 are the caller's.
    int getdamage(BattleObj* target, DT_Skill* skill, int targetCount);

    // The fruit trigger conditions, asked of the target.
    bool manzugstj(int condition);

    bool includebuf(int type) const;
    // True for an empty text, or when a held buff shows that icon.
    bool includebuficon(const std::string& icon) const;
    // Adds the buff, or merges it into a held one of the same type (longer rounds win) when it is a
    // merging kind. Answers the buff now held, or null when it was merged (and destroyed). A buff
    // that arrives without a caster takes its holder as caster. Runs no hook: the caller runs doapend.
    BuffBase* apendbuff(std::unique_ptr<BuffBase> buff);
    // Every held buff has now seen an action start and will be ticked.
    void ready();
    // The end-of-action tick: every buff that is not fresh ticks; run-out buffs are removed and their
    // vanished icons left in removeicons.
    HpSp round();
    // The cleanse: every debuff is undone and removed; vanished icons go to removeicons.
    void removeallbadbuff();

    // Hook dispatchers: each runs one hook of every held buff in order and sums the pairs.
    HpSp beforeatk();
    HpSp afteratk(bool bisha);
    void beforehurt(BattleObj* attacker, bool bisha);
    HpSp afterhurt(BattleObj* attacker, int damage, std::vector<buffsruct>& out);
    HpSp dokill(int kills);
    void doduiyousifang(BattleObj* dead);
    // The death hooks: every fighter of the side (the dead one included, still in its cell) hears of
    // the death, then the dead fighter's own buffs see their side.
    void dodead(BattleSide& side);

    // basehp: maximum hp before the factor; hpxishu: maximum-hp factor.
    int basehp = 0;
    float hpxishu = 1.0f;
    int hp = 0;
    int nuqi = 0;  // nuqi: rage

    // mianyi...: immunity counters against the control kinds.
    int mianyihunluan = 0;   // confusion
    int mianyishihua = 0;    // petrify
    int mianyijusang = 0;    // dejection
    int mianyishao = 0;      // burn
    int mianyituoli = 0;     // exhaustion
    int mianyimeihuo = 0;    // charm
    int mianyibingdong = 0;  // freeze
    int mianyixuanyun = 0;   // stun
    int mianyichengmo = 0;   // silence

    Tianfu* tianfu = nullptr;  // tianfu: talent; not owned
    int id = 0;                // the fighter's record id
    std::vector<std::unique_ptr<BuffBase>> buffs;
    bool isdead = false;
    bool iswofang = true;  // wofang: the player's side
    int pos = 0;           // cell 0..8
    int atkmark = 0;       // ATKMARK bits of the last hit taken
    DT_Skill* normalskill = nullptr;
    DT_Skill* bishaskill = nullptr;     // bisha: rage skill
    std::vector<EMGuoshiObj*> guoshis;  // guoshi: fruit; worn fruits each followed by its sub-fruits

    int mabi = 0;             // mabi: paralysis
    int tuoli = 0;            // tuoli: exhaustion, no rage gain
    int xuanyun = 0;          // xuanyun: stun
    int hunluan = 0;          // hunluan: confusion
    int chenmo = 0;           // chenmo: silence
    int wumian = 0;           // wumian: physical immunity (no rule reads it)
    int momian = 0;           // momian: magic immunity (no rule reads it)
    int bimian = 0;           // bimian: rage-skill hits deal 1
    int wudi = 0;             // wudi: invincible, every hit deals 1
    int meihuo = 0;           // meihuo: charm
    int fushi = 0;            // fushi: corrosion, own attack value counts 0
    int zhiliaofengying = 0;  // zhiliaofengying: heal block
    int wushifangyu = 0;      // wushifangyu: own hits ignore defence

    float fangyuxishu = 1.0f;      // fangyu xishu: factor on own defence when hit
    float shanghaixishu = 1.0f;    // shanghai xishu: factor on damage dealt
    float bishashoushang = 0.0f;   // added to the attacker's factor when hit by a rage skill
    float putongshoushang = 0.0f;  // added to the attacker's factor when hit by a normal attack
    float mfangxishu = 1.0f;       // factor on the magic defence own magic hits face
    float mgongxishu = 1.0f;       // factor on own magic attack
    float pfangxishu = 1.0f;       // factor on the physical defence own physical hits face
    float pgongxishu = 1.0f;       // factor on own physical attack
    float bgongxishu = 1.0f;       // factor on own bisha attack
    float bfangxishu = 1.0f;       // factor on the bisha defence own bisha hits face

    int baoji = 0;      // critical chance, percent
    int gedang = 0;     // block chance, percent
    int shanbi = 0;     // dodge chance, percent
    int jiamogong = 0;  // jiamogong: extra magic attack (no rule reads it)
    int jianshang = 0;  // jianshang: flat reduction of every hit taken

    float strall = 0.0f;               // strength / 100
    float strplus = 0.0f;              // strength bonus
    float agiall = 0.0f;               // agility / 100
    float intall = 0.0f;               // intelligence / 100
    int patk = 0, batk = 0, matk = 0;  // physical, bisha and magic attack
    int pdef = 0, bdef = 0, mdef = 0;  // physical, bisha and magic defence
    int zuizhongshanghai = 0;          // zuizhong shanghai: final damage added to each hit
    int zuizhongmianshang = 0;         // zuizhong mianshang: final damage taken off each hit received
    float patktf = 0.0f, batktf = 0.0f, matktf = 0.0f;  // attack conversion ratios
    float pdeftf = 0.0f, bdeftf = 0.0f, mdeftf = 0.0f;  // defence conversion ratios
    float nuqishanghai = 0.0f;                          // rage-skill damage bonus
    float putongshanghai = 0.0f;                        // normal-attack damage bonus
    float nuqijianshang = 0.0f;                         // rage-skill damage reduction
    float putongjianshang = 0.0f;                       // normal-attack damage reduction
    float wulishoushang = 1.0f;                         // wuli shoushang: factor on physical damage taken
    float zhiliaolv = 0.0f;                             // zhiliao lv: heal rate when healing others
    float beizhiliaolv = 0.0f;                          // bei zhiliao lv: rate when being healed
    std::string acionid;                                // battle animation set
    std::vector<std::string> removeicons;               // icons that vanished in the last tick or cleanse

  private:
    void strengthenEnemy(bool jianyu, int nandu);
    // Takes the icon of a removed buff into removeicons unless a held buff still shows it.
    void noteVanishedIcon(const std::string& icon);
};
