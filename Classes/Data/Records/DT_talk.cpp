/*
 * Turns each member of a talk entry into a Dialog through Dialog::init and stores it under its
 * key; getline answers with pointers into that map.
 */
#include "Classes/Data/Records/DT_talk.h"

#include "Classes/Data/GameData.h"

void DT_talk::init(int id) {
    const Json::Value& entry = GameData::getIns()->gettalkdata(id);
    if (!entry.isObject()) return;
    for (const std::string& key : entry.getMemberNames()) {
        Dialog line;
        line.init(entry[key]);
        lines.emplace(key, std::move(line));
    }
}

const Dialog* DT_talk::getline(const std::string& key) const {
    auto found = lines.find(key);
    return found == lines.end() ? nullptr : &found->second;
}
