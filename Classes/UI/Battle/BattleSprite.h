#pragma once
// BattleSprite: one fighter on the battle playback. It carries the fighter's six key-frame animations,
// its hp and rage bars, buff icons and rage glow, and shows damage numbers, outcome banners and hit
// effects. The playback drives its figure frame by frame and sets its per-action fields directly.
#include <json/json.h>

#include <string>

#include "Classes/UI/Widgets/AniSprite.h"
#include "engine/scene/Scene.h"

class BattleSprite : public vorlan::Node {
  public:
    // What the fighter is doing (state).
    enum State : int { kStand = 1, kHit = 2, kBlock = 3, kAttack = 4, kDodge = 5, kBuffHit = 6 };
    // How its action, as attacker, delivers the hits (atktype).
    enum AtkType : int { kAtKeyFrames = 1, kProjectiles = 2, kAttackEffects = 3, kNoTargets = 4 };
    // Outcome bits of a hit (the rules' ATKMARK).
    static constexpr int kCritical = 1, kDodged = 2, kBlocked = 4;

    BattleSprite() = default;
    ~BattleSprite() override;
    static vorlan::Ptr<BattleSprite> create();

    // setdate: loads the animations of this action id and builds the figure and its bars.
    void setdate(const std::string& name, int hp, bool flip);
    void refreshbar();
    int getkeyframs(bool rage) const { return rage ? ragekeys : atkkeys; }
    // Advances the figure: 0, 1 at a key frame, 2 when a run that does not loop ended.
    int updates(float dt);

    void setstand();
    void setatk(bool rage, bool counter);
    void setbatk();
    void setblock();
    void setmiss();
    // One hit of an attack with its damage (negative heals).
    void sethurt(const std::string& hiteff, int dmg);
    // A buff's hp change: the number (always shown, whatever the last hit's outcome), and the flinch of
    // damage; setbuffhurt also applies it.
    void setbuffhurtnodmg(int v);
    void setbuffhurt(int v);
    // The floating number of a hit: nothing for a dodged hit of no damage.
    void showdemage(int v);
    void showalldemage(int v);
    // biaoshi: a banner rising over the fighter.
    void showbiaoshi(const std::string& picture);
    void addicon(const std::string& icon);
    void removeicon(const std::string& icon);

    // Whether the figure plays a looping animation (its stand): such a run never reports its end.
    bool playingloop() const { return loop_; }
    // The key frames that an animation node will report for this frame file: the marked ones, or the
    // last but one when none is marked; a mark on the last frame shows as the end, never as a key.
    static int reportedKeys(const Json::Value& frames);

    vorlan::Size bodysize;  // the figure's size, from its stand animation
    int atktype = kAtKeyFrames;
    int hitnum = 0;  // hits still to come in the current action, as target
    bool isdead = false;
    int atkkeys = 0;   // key frames of the normal attack
    int ragekeys = 0;  // key frames of the rage skill (atkkeys without one)
    int atkeffpos = 0;
    int leftdmg = 0;  // damage left over by the even split, added to the last hit
    int alldmg = 0;   // the whole damage of the current action, as target
    int atkmark = 0;  // outcome bits of the current action, as target
    bool showmark = false;
    std::string fly;     // projectile effect of the current action, as attacker
    std::string atkeff;  // attack effect of the current action, as attacker
    vorlan::Vec2 homepos;
    int state = kStand;
    Json::Value stand, beattack, jump, attacks, rageskill, block;
    AniSprite* ani = nullptr;
    AniSprite* rageani = nullptr;  // the rage glow, shown from 100 rage
    int maxhp = 0, hp = 0, sp = 0;
    bool isflip = false;  // an enemy: every animation is mirrored
    vorlan::ProgressBar* hpbar = nullptr;
    vorlan::ProgressBar* spbar = nullptr;
    vorlan::Node* barnode = nullptr;  // bars, glow and icons; hidden while attacking
    bool squashed = false;            // the death squash has begun

  private:
    void play(const Json::Value& frames, bool loop, int id);
    void showNumber(int v, bool hideZero);
    bool loop_ = true;
};

// An effect of "effectFinal/": its atlas loaded and its frame file read, ready to be added.
vorlan::Ptr<AniSprite> makeEffect(const std::string& name, bool loop, bool flip, bool autoplay);
// An effect's frame file, read once (null when there is none).
const Json::Value& effectFrames(const std::string& name);
