/*
 * Fills the pet and pet-skill templates key by key from their table entries, with no range checks;
 * PetObj applies the limits when it uses the values.
 */
#include "Classes/Data/Pets/DT_Pet.h"

#include "Classes/Data/Items/ItemJson.h"
#include "Classes/Data/Pets/ProPairs.h"
#include "Classes/Data/Records/RecordJson.h"

void DT_Pet::init(const Json::Value& entry) {
    using namespace itemjson;
    name = getString(entry, "name");
    description = getString(entry, "description");
    icon = getString(entry, "icon");
    actionTempID = getInt(entry, "action_tempID");
    quality = getInt(entry, "quality");
    baseComprehend = getInt(entry, "base_comprehend");
    maxSkillLv = getInt(entry, "maxSkillLv");
    naturalSkills = getInt(entry, "natural_skills");
    maxSkillSlot = getInt(entry, "maxSkillSlot");
    fuchong = getBool(entry, "fuchong");
    // Holds the basic skill ids. PetObj::canlenskill shifts a copy of this list for advanced pets,
    // so the template shared by all pets of a kind keeps its ids.
    canLearnSkills = recordjson::intList(member(entry, "canLearnSkills"));
    strup = getInt(entry, "strup");
    agiup = getInt(entry, "agiup");
    intup = getInt(entry, "intup");
    vitup = getInt(entry, "vitup");
}

void DT_PetSkill::init(const Json::Value& entry) {
    using namespace itemjson;
    name = getString(entry, "name");
    description = getString(entry, "description");
    icon = getString(entry, "icon");
    pro = readProPairs(member(entry, "pro"));
}
