/*
 * Turns mount table entries into definitions and lets an owned mount answer its queries through a
 * pointer to its definition. Only the id and the in-use flag go into the save, so icon, attributes
 * and the rest come from the table again on loading. While the pointer is null, the getters answer
 * 0 or an empty string.
 */
#include "Classes/Data/Items/ZuoqiObj.h"

#include "Classes/Common/CommonHelper.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Items/ItemJson.h"
#include "Classes/Data/Pets/ProPairs.h"

void DT_Zuoqi::init(const Json::Value& entry) {
    using namespace itemjson;
    headId = getInt(entry, "headId");
    bodyId = getInt(entry, "bodyId");
    name = getString(entry, "name");
    icon = getString(entry, "icon");
    pos = getInt(entry, "pos");
    property = readProPairs(member(entry, "property"));
}

void ZuoqiObj::init(int id) {
    base = GameData::getIns()->getZuoqibyIdx(id);
}

void ZuoqiObj::init(const Json::Value& save) {
    init(itemjson::getInt(save, "id"));
    // Assigned outright, so loading into an object that was in use also clears the old flag.
    eq = itemjson::getBool(save, "eq");
}

void ZuoqiObj::tojson(Json::Value& out) const {
    out["id"] = getId();
    if (eq) out["eq"] = true;
}

int ZuoqiObj::getvaule(PROPERTY p) const {
    return base ? getvaulebypro(base->getProperty(), p) : 0;
}

int ZuoqiObj::getId() const {
    return base ? base->getId() : 0;
}
int ZuoqiObj::gethead() const {
    return base ? base->getHeadId() : 0;
}
int ZuoqiObj::getbody() const {
    return base ? base->getBodyId() : 0;
}
int ZuoqiObj::getpos() const {
    return base ? base->getPos() : 0;
}
std::string ZuoqiObj::getIcon() const {
    return base ? base->getIcon() : std::string();
}
std::string ZuoqiObj::getName() const {
    return base ? base->getName() : std::string();
}
