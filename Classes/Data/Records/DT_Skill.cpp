/*
 * Builds skill definitions, either from a table entry or as a follow-up strike derived from
 * another skill. Loading depends on order: the flags and scope come first because they decide the
 * defaults for blocking, dodging and rage, which later keys may then override.
 */
#include "Classes/Data/Records/DT_Skill.h"

#include "Classes/Data/Records/RecordJson.h"

using namespace recordjson;

void DT_Skill::init(const Json::Value& entry) {
    xixueself_ = getInt(entry, "xixueself");
    xixue_ = getInt(entry, "xixue");
    isbisha_ = getBool(entry, "isbisha");
    xiaodi_ = getBool(entry, "xiaodi");
    bujianu_ = getBool(entry, "bujianu");
    keshanbi_ = getBool(entry, "Keshanbi");
    bimingzhong_ = getBool(entry, "bimingzhong");
    dantiqi_ = getBool(entry, "dantinuqi");
    scope_ = getInt(entry, "scope");

    // Ordinary strikes can be dodged and blocked and give rage; the table may add blocking.
    if (!isbisha_ && !xiaodi_ && scope_ <= kOrdinaryScopeMax) {
        // Scope 19 still lands here and 20 does not. This overrides a table value that denied
        // dodging, whereas the other branch leaves keshanbi_ as read.
        keshanbi_ = true;
        kegedang_ = true;
        songnu_ = kOrdinaryRage;
    } else {
        kegedang_ = false;
        songnu_ = 0;
    }
    // Can only switch blocking on: a false here does not take it from an ordinary strike.
    if (getBool(entry, "Kegedang")) kegedang_ = true;

    icon_ = getString(entry, "icon");
    des_ = getString(entry, "des");
    name_ = getString(entry, "name");
    skillTip_ = getString(entry, "skillTip");
    hitEffct_ = getString(entry, "hitEffct");
    attackEffct_ = getString(entry, "attackEffct");
    distancePath_ = getString(entry, "distancePath");

    mpostionType_ = getInt(entry, "mpostionType");
    tpye_ = getInt(entry, "type");
    range_ = getInt(entry, "range");
    plusdmg_ = getInt(entry, "plusdmg");
    strdmg_ = getInt(entry, "strdmg");
    intdmg_ = getInt(entry, "intdmg");
    agidmg_ = getInt(entry, "agidmg");
    attackEffctPosition_ = getInt(entry, "attackEffctPosition");

    int qi = getInt(entry, "qi");
    if (qi != 0) songnu_ = qi;
    // Comes last so that it beats both sources of rage: an ordinary skill starts at 25, a qi of 40
    // makes it 40, and bujianu still ends at 0.
    if (bujianu_) songnu_ = 0;

    // This list and the buffs below are appended to, not replaced, so a second init on the same
    // record would double them.
    for (int id : intList(member(entry, "isComplexSkill"))) complexSkill_.push_back(id);

    std::string buffText = getString(entry, "buff");
    for (const buffsruct& b : parseBuffList(buffText)) buffvec.push_back(b);
}

bool DT_Skill::isgongji() const {
    switch (tpye_) {
        case 1:
        case 2:
        case 3:
        case 6:
        case 7:
        case 8:
        case 20:
        case 21:
        case 22:
        case 23:
        case 25:
            return true;
        default:
            return false;
    }
}

void DT_Skill::setspatk(const DT_Skill* source) {
    distancePath_.clear();
    attackEffct_.clear();
    bimingzhong_ = true;
    xiaodi_ = true;
    bujianu_ = true;
    kegedang_ = false;
    keshanbi_ = false;
    isbisha_ = false;
    songnu_ = 0;
    mpostionType_ = kFollowUpMove;
    // Without a source the record keeps the flags set above and its own scope and hit effect. With
    // one, just three fields are copied; the source's buffs and chained skills are not.
    if (source == nullptr) return;
    scope_ = source->scope_;
    hitEffct_ = source->hitEffct_;
    attackEffctPosition_ = source->attackEffctPosition_;
}
