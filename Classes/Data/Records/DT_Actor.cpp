/*
 * Fills a hero definition from its table entry: the base class reads the shared fighter fields,
 * then the hero-only ones follow.
 */
#include "Classes/Data/Records/DT_Actor.h"

#include "Classes/Data/Records/RecordJson.h"

using namespace recordjson;

void DT_Actor::init(const Json::Value& entry) {
    DT_CBase::init(entry);
    desc_ = getString(entry, "desc");
    stgRebirth_ = getInt(entry, "stgRebirth");
    aglRebirth_ = getInt(entry, "aglRebirth");
    itgRebirth_ = getInt(entry, "itgRebirth");
    tf_ = getInt(entry, "tf");
    hpIcs_ = getInt(entry, "hpIcs");
    starLevel_ = getInt(entry, "starLevel");
    goodWillLike_ = getInt(entry, "good_will_like");
    goodWillMislike_ = getInt(entry, "good_will_mislike");
    // Only an exact 0 is replaced; any other number, even a negative one, stays as read.
    if (goodWillLike_ == 0) goodWillLike_ = kDefaultLike;
    if (goodWillMislike_ == 0) goodWillMislike_ = kDefaultMislike;
    goodWillSkillid_ = getInt(entry, "good_will_skillid");
    goodWillSkilllv_ = getInt(entry, "good_will_skilllv");
}
