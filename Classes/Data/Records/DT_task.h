#pragma once
#include <string>
#include <vector>

// The player's one current story task: it loads a task of the task table by id, tracks its
// state, accepts it, pays its rewards when it is handed in and moves on along the chain.
class DT_task {
  public:
    // Task states.
    static constexpr int kStateNone = 0;  // never loaded
    static constexpr int kStateCanAccept = 1;
    static constexpr int kStateRunning = 2;
    static constexpr int kStateCanHandIn = 3;
    static constexpr int kStateEnded = -1;  // no task left
    // Task types with a rule of their own.
    static constexpr int kTypeArmy = 1;     // completed by beating the army `key`
    static constexpr int kTypeReady = 4;    // ready to hand in as soon as accepted
    static constexpr int kTypeSkipped = 6;  // passed over at once

    // Loads task id (state 1, or later through an automatic accept; -1 when there is no entry).
    void setdata(int id);
    // Accepts the loaded task: state 3 when it is ready at once, else 2.
    void accept();
    // jiaofu: hands the task in (only in state 3): pays the rewards, moves on and saves.
    void jiaofu();
    // Loads the next task of the chain.
    void donext();

    // The three rewards store at most 2,000,000,000.
    int getreward_jingzhu() const { return reward_jingzhu_; }
    void setreward_jingzhu(int v);
    int getreward_yueli() const { return reward_yueli_; }
    void setreward_yueli(int v);
    // jingyan: experience for the main hero.
    int getreward_jingyan() const { return reward_jingyan_; }
    void setreward_jingyan(int v);

    int chapterId = 0;
    // The task is accepted without visiting an NPC.
    bool isAutoNPC = false;
    std::string taskName;
    std::string fullDesc;
    // Tracker texts while the task can be accepted, can be handed in, and runs.
    std::string track_accept;
    std::string track_finish;
    std::string track_execute;
    std::string tips;
    int taskid = 0;
    int acceptTalkId = 0;
    int finishTalkId = 0;
    int executeTalkId = 0;
    int acceptNpcId = 0;
    // comNpc: the NPC who takes the task back.
    int comNpcId = 0;
    int nextTaskId = 0;
    int taskType = 0;
    // wupin: an item reward kept with the task.
    int reward_wupin = 0;
    // yingxiong: a hero given on hand-in; 0 = none.
    int reward_yingxiong = 0;
    // The army the task refers to.
    int key = 0;
    // Non-zero: the chapter progress this task sets.
    int effectid = 0;
    int taskstate = kStateNone;
    std::vector<int> reward_items;

  private:
    // Loads one entry without following a skipped task; answers false when it was skipped.
    bool load(int id);

    int reward_jingzhu_ = 0;
    int reward_yueli_ = 0;
    int reward_jingyan_ = 0;
};
