#pragma once
#include <json/json.h>

#include <string>

#include "engine/scene/Scene.h"

class AniSprite;

// NpcSprite: one townsman of the town's NPC table, with its service badge and its task mark.
class NpcSprite : public vorlan::Node {
  public:
    // Task marks.
    enum Mark : int { kNoMark = 0, kCanAccept = 1, kAccepted = 2, kCanFinish = 3 };
    static vorlan::Ptr<NpcSprite> create();
    void setdata(const Json::Value& record);
    void showtanhao();  // tanhao: the exclamation mark, a task can be accepted
    void Grey();        // the grey mark: the task is under way
    void complet();     // the task can be handed in
    void cleartask();
    // Opens the talk panel of this NPC with its mark.
    void showtalk();

    int markbase = 0;
    int headid = 0;
    int typeid_ = 0;
    int talkid = 0;
    int abilityid = 0;
    int id = 0;
    int taskmark = kNoMark;
    std::string npcName;
    vorlan::Node* markholder() const { return markholder_; }

  private:
    void showmark(int mark, const char* picture);
    vorlan::Node* markholder_ = nullptr;
    AniSprite* figure_ = nullptr;
};
