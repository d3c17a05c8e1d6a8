#pragma once

#include <json/json.h>

#include <string>
#include <utility>
#include <vector>

#include "Classes/Data/Items/Property.h"
#include "Classes/Data/Pets/DT_Pet.h"

// What comprehension (lingwu) did with the spent skill point.
enum PetLingwuResult : int {
    LINGWU_FULL = -2,      // every skill slot is at the highest level; nothing spent
    LINGWU_NO_POINT = -1,  // no skill point; nothing spent
    LINGWU_FAILED = 0,     // the point is spent, the chosen skill was already at its highest level
    LINGWU_OK = 1,         // a skill was learned or raised
};

// Fish kinds a pet eats: lantiaoyu, denglong and shayu.
enum PetFish : int { FISH_LANTIAOYU = 1, FISH_DENGLONG = 2, FISH_SHAYU = 3 };

// A learned pet skill and its level.
using PetSkillSlot = std::pair<DT_PetSkill*, int>;

// PetObj: a pet the player owns. It levels with experience (never past the leader), evolves
// (jinhua) with advancement experience, grows four aptitudes by eating fish up to caps set by its
// advancement level, and learns skills with skill points (lingwu: comprehension). The pets in use
// add getvale() to every hero. The game data owns every pet; a pet points to its template.
class PetObj {
  public:
    // Feeding until full eats at most this many fish in one go: far more than the caps of a played
    // game can take, it keeps a save with absurd caps and stocks from feeding for minutes. The
    // player simply feeds again.
    static constexpr int kMostFishAtOnce = 100000;

    PetObj() = default;
    PetObj(const PetObj&) = delete;
    PetObj& operator=(const PetObj&) = delete;
    virtual ~PetObj() = default;

    // Stored numbers; every setter caps its value at 2,000,000,000.
    virtual int getLv() const { return lv; }
    virtual void setLv(int v);
    // jlv: advancement (evolution) level.
    virtual int getJLv() const { return jlv; }
    virtual void setJLv(int v);
    virtual int getExp() const { return exp; }
    virtual void setExp(int v);
    // jexp: advancement experience, spent on evolution.
    virtual int getJExp() const { return jexp; }
    virtual void setJExp(int v);
    virtual int getSkillpoint() const { return skillpoint; }
    virtual void setSkillpoint(int v);
    virtual int getStr() const { return str; }
    virtual void setStr(int v);
    virtual int getAgi() const { return agi; }
    virtual void setAgi(int v);
    virtual int getInt() const { return intel; }
    virtual void setInt(int v);
    virtual int getVit() const { return vit; }
    virtual void setVit(int v);

    // A new pet of the template id: level 1, its innate skill, the template's skill points.
    void init(int id);
    // A pet from its save object. Damaged input reads as 0 and never throws.
    void init(const Json::Value& save);
    void tojson(Json::Value& out) const;

    // Aptitude caps: advancement level times the template's growth.
    int getmaxstr() const;
    int getmaxagi() const;
    int getmaxint() const;
    int getmaxvit() const;
    int getstrup() const;
    int getagiup() const;
    int getintup() const;
    int getvitup() const;
    int getmaxskilllv() const;

    // The next three take an advancement level; -1 means the pet's own.
    int getmaxskillsize(int jlv) const;
    std::vector<int> canlenskill(int jlv) const;
    int getstartpoint(int jlv) const;

    // Skill points := level / 5 + the template's start points (+ 20 from advancement level 20).
    void resetskillpoint();
    // Forgets every learned skill and gives the points back.
    void chongzhi();

    // Feeding: whether a fish of the kind is in stock, one fish, and fish until the aptitudes are full.
    bool caneat(int kind) const;
    void eat(int kind);
    bool nengliman() const;
    void autoeate();

    // Experience a level needs: level * level * 50.
    int getnextExp() const;
    // Adds experience with level-ups. The pet never rises past the leader's level; there it keeps
    // everything it gains as experience.
    void gainexp(int n);

    int getnextJinjieExp(int jlv) const;
    int getneedjinjielv() const;
    bool canjinhua() const;
    // Evolution: pays the advancement experience and raises the advancement level.
    void jinhua();
    void gainjexp(int n);

    // Comprehension: spends a skill point to learn or raise a skill (PetLingwuResult).
    int lingwu();
    // Raises one learned skill, chosen at random, by a level (1) unless it is at its top (0).
    int shej();
    // At advancement level 15 the seven basic skills turn into their stronger forms (id + 3000).
    void updateskill();

    // The bonus this pet gives every hero.
    int getvale(PROPERTY p) const;

    std::string getname() const;
    std::string geticon() const;
    int getquality() const;
    int getacionid() const;
    bool isfuchong() const;

    // The innate skill from the template (null for none); never in the learned list, never saved.
    DT_PetSkill* natureskill = nullptr;
    // The template, owned by the game data.
    DT_Pet* base = nullptr;
    // The learned skills in learning order.
    std::vector<PetSkillSlot> skillvec;
    // The pet screens' names for the same two members.
    DT_PetSkill*& naturalskill = natureskill;
    std::vector<PetSkillSlot>& skills = skillvec;

  private:
    int ownOrGiven(int jlvArg) const { return jlvArg == -1 ? jlv : jlvArg; }
    void feed(int aptitude, int gain);
    void capAptitudes();
    bool trylearnnew();

    int lv = 1;
    int jlv = 0;
    int exp = 0;
    int jexp = 0;
    int skillpoint = 0;
    int str = 0;
    int agi = 0;
    int intel = 0;
    int vit = 0;
};
