/*
 * Runs one task at a time through its states. setdata loads an entry, stepping over skipped ones,
 * and load may call accept itself, so a fresh task can already be running or ready to hand in when
 * setdata returns. jiaofu pays out and goes through donext back to setdata, which overwrites this
 * same object.
 */
#include "Classes/Data/Records/DT_task.h"

#include <set>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/Data/Records/RecordJson.h"
#include "Classes/Data/Records/Saturate.h"

using namespace recordjson;

void DT_task::setreward_jingzhu(int v) {
    reward_jingzhu_ = saturate::capStored(v);
}
void DT_task::setreward_yueli(int v) {
    reward_yueli_ = saturate::capStored(v);
}
void DT_task::setreward_jingyan(int v) {
    reward_jingyan_ = saturate::capStored(v);
}

void DT_task::setdata(int id) {
    // Skipped tasks are followed along the chain without recursion; a chain that comes back to a
    // task it has already passed has no task left.
    std::set<int> passed;
    int next = id;
    // insert answers false for an id already seen: with skipped tasks 5 -> 6 -> 5 the loop ends at
    // the second 5.
    while (passed.insert(next).second) {
        if (load(next)) return;
        next = nextTaskId;
    }
    taskstate = kStateEnded;
}

// A missing entry answers true, so setdata stops there instead of following the chain. In that
// case taskid goes back to the id held before the call, while the state turns to ended.
bool DT_task::load(int id) {
    int previous = taskid;
    taskid = id;
    taskstate = kStateCanAccept;
    effectid = key = reward_yingxiong = reward_wupin = taskType = nextTaskId = 0;
    comNpcId = executeTalkId = finishTalkId = acceptTalkId = acceptNpcId = 0;
    reward_jingzhu_ = reward_yueli_ = reward_jingyan_ = 0;

    const Json::Value& entry = GameData::getIns()->gettaskdata(id);
    if (!entry.isObject()) {
        taskid = previous;
        taskstate = kStateEnded;
        return true;
    }

    chapterId = getInt(entry, "chapterId");
    isAutoNPC = getBool(entry, "isAutoNPC");
    taskName = getString(entry, "taskName");
    fullDesc = getString(entry, "fullDesc");
    track_accept = getString(entry, "track_accept");
    track_finish = getString(entry, "track_finish");
    track_execute = getString(entry, "track_execute");
    tips = getString(entry, "tips");
    acceptTalkId = getInt(entry, "acceptTalkId");
    finishTalkId = getInt(entry, "finishTalkId");
    executeTalkId = getInt(entry, "executeTalkId");
    acceptNpcId = getInt(entry, "acceptNpcId");
    comNpcId = getInt(entry, "comNpcId");
    nextTaskId = getInt(entry, "nextTaskId");
    taskType = getInt(entry, "taskType");
    // Leaves before the rewards, effectid and accept, so a skipped task sets no chapter progress;
    // nextTaskId is already read for setdata to follow.
    if (taskType == kTypeSkipped) return false;

    reward_items = intList(member(entry, "reward_items"));
    setreward_jingzhu(getInt(entry, "reward_jingzhu"));
    setreward_yueli(getInt(entry, "reward_yueli"));
    setreward_jingyan(getInt(entry, "reward_jingyan"));
    reward_wupin = getInt(entry, "reward_wupin");
    reward_yingxiong = getInt(entry, "reward_yingxiong");
    key = getInt(entry, "key");
    effectid = getInt(entry, "effectid");

    if (effectid != 0) {
        // A non-zero effectid forces the automatic accept below, even when the entry names an NPC.
        isAutoNPC = true;
        GameData::getIns()->zhangjiejindu = effectid;
    }
    if (isAutoNPC || acceptNpcId == 0) accept();
    return true;
}

void DT_task::accept() {
    if (taskType == kTypeReady || GameData::getIns()->isguocopy(key)) {
        taskstate = kStateCanHandIn;
    } else {
        taskstate = kStateRunning;
    }
}

void DT_task::jiaofu() {
    if (taskstate != kStateCanHandIn) return;
    GameData* gd = GameData::getIns();
    // The rewards are paid before donext, because loading the next task overwrites the reward
    // fields.
    if (gd->mainactor != nullptr) gd->mainactor->gainexp(reward_jingyan_);
    gd->addmoney(reward_jingzhu_);
    gd->addyueli(reward_yueli_);
    if (reward_yingxiong != 0) gd->pushactor(reward_yingxiong);
    for (int item : reward_items) gd->gainitem(item, 1);
    donext();
    gd->save(false);
}

void DT_task::donext() {
    setdata(nextTaskId);
}
