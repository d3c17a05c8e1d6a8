#pragma once

#include <json/json.h>

#include <string>
#include <vector>

#include "Classes/Data/Items/Property.h"

// DT_Pet: the template of a pet kind, one per pet id, read once from the pet table and shared by
// every pet of that kind. Pets point to it and never change it.
class DT_Pet {
  public:
    // Reads the template from its table entry; a missing key reads 0, false or "". The lookup sets
    // the id afterwards.
    void init(const Json::Value& entry);

    int getId() const { return id; }
    void setId(int v) { id = v; }
    const std::string& getName() const { return name; }
    void setName(const std::string& v) { name = v; }
    const std::string& getDescription() const { return description; }
    void setDescription(const std::string& v) { description = v; }
    const std::string& getIcon() const { return icon; }
    void setIcon(const std::string& v) { icon = v; }
    // The animation template of the pet's figure ("action_tempID").
    int getActionTempID() const { return actionTempID; }
    void setActionTempID(int v) { actionTempID = v; }
    int getQuality() const { return quality; }
    void setQuality(int v) { quality = v; }
    // base_comprehend: the skill points of a new pet.
    int getBaseComprehend() const { return baseComprehend; }
    void setBaseComprehend(int v) { baseComprehend = v; }
    int getMaxSkillLv() const { return maxSkillLv; }
    void setMaxSkillLv(int v) { maxSkillLv = v; }
    // natural_skills: the innate pet skill, 0 for none.
    int getNaturalSkills() const { return naturalSkills; }
    void setNaturalSkills(int v) { naturalSkills = v; }
    int getMaxSkillSlot() const { return maxSkillSlot; }
    void setMaxSkillSlot(int v) { maxSkillSlot = v; }
    // fuchong: an accompanying pet, which goes into the second pet slot.
    bool getFuchong() const { return fuchong; }
    void setFuchong(bool v) { fuchong = v; }
    const std::vector<int>& getCanLearnSkills() const { return canLearnSkills; }
    // Aptitude growth per advancement level (strength, agility, intelligence, vitality).
    int getStrup() const { return strup; }
    void setStrup(int v) { strup = v; }
    int getAgiup() const { return agiup; }
    void setAgiup(int v) { agiup = v; }
    int getIntup() const { return intup; }
    void setIntup(int v) { intup = v; }
    int getVitup() const { return vitup; }
    void setVitup(int v) { vitup = v; }

  private:
    int id = 0;
    std::string name;
    std::string description;
    std::string icon;
    int actionTempID = 0;
    int quality = 0;
    int baseComprehend = 0;
    int maxSkillLv = 0;
    int naturalSkills = 0;
    int maxSkillSlot = 0;
    bool fuchong = false;
    std::vector<int> canLearnSkills;
    int strup = 0;
    int agiup = 0;
    int intup = 0;
    int vitup = 0;
};

// DT_PetSkill: a pet skill, one per skill id, from the pet-skill table. Its attribute values count
// once per skill level of the pet that learned it.
class DT_PetSkill {
  public:
    void init(const Json::Value& entry);

    int getId() const { return id; }
    void setId(int v) { id = v; }
    const std::string& getName() const { return name; }
    void setName(const std::string& v) { name = v; }
    const std::string& getDescription() const { return description; }
    void setDescription(const std::string& v) { description = v; }
    const std::string& getIcon() const { return icon; }
    void setIcon(const std::string& v) { icon = v; }
    // The attribute pairs, each value counted per skill level.
    const ProList& getPro() const { return pro; }

  private:
    int id = 0;
    std::string name;
    std::string description;
    std::string icon;
    ProList pro;
};
