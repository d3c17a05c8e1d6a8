/*
 * Turns a talk line from JSON into a value ready to show, replacing the name and portrait marks
 * with what GameData holds at load time.
 */
#include "Classes/Data/Records/Dialog.h"

#include "Classes/Common/CommonHelper.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/Data/Records/RecordJson.h"

using namespace recordjson;

int Dialog::leaderPortrait(int heroId) {
    switch (heroId) {
        case 11001:
            return 56;
        case 11002:
            return 53;
        case 11003:
            return 54;
        case 11004:
            return 57;
        case 11005:
            return 55;
        case 11006:
            return 52;
        default:
            return 0;
    }
}

void Dialog::init(const Json::Value& line) {
    GameData* gd = GameData::getIns();
    msg = getString(line, "msg");
    replace(msg, kHeroMark, gd->name);
    lid = getInt(line, "lid");
    rid = getInt(line, "rid");
    talkname = getString(line, "talkname");
    tips = getString(line, "tips");
    next = getInt(line, "next");
    dir = getInt(line, "dir");
    for (const std::string& f : textList(member(line, "gongneng"))) gongneng.push_back(f);

    // Without a main hero the portrait is 0, so a side marked 999 ends up with no portrait.
    int portrait = gd->mainactor != nullptr ? leaderPortrait(gd->mainactor->getId()) : 0;
    if (lid == kLeaderPortrait) lid = portrait;
    if (rid == kLeaderPortrait) rid = portrait;
    // Only a talkname equal to the whole mark is swapped, while msg may hold it inside longer
    // text.
    if (talkname == kHeroMark) talkname = gd->name;
}
