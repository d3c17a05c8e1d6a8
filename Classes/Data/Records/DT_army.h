#pragma once
#include <map>
#include <string>
#include <vector>

// One enemy army of a stage, from the army table and the drop table: its place in the chain of
// armies of its copy map, level, background, the monsters of its nine cells, the battle talks,
// rewards, drops and texts. Not cached: the screen that needs one builds it with init(id), owns
// it, and lends it to the battle.
class DT_army {
  public:
    // The enemy formation has this many cells.
    static constexpr int kCells = 9;
    // Experience reward per unit of the table's "exp".
    static constexpr int kExpFactor = 5;
    // Yueli reward per unit of the table's "experence".
    static constexpr int kYueliFactor = 10;
    // Soft-currency reward per army level.
    static constexpr int kMoneyPerLevel = 500;

    DT_army() = default;
    // The two alias members below refer to this object's own lists, so it is not copied.
    DT_army(const DT_army&) = delete;
    DT_army& operator=(const DT_army&) = delete;

    // Fills the record from the drop and army entries of id. Called again, it overwrites the
    // single fields and appends to the lists.
    void init(int id);

    // The monster id of enemy cell 0..8; 0 for an empty cell or a cell outside the list.
    int getMonsterAt(int cell) const;
    // The drop chance in percent of drop item i; 0 when the chance list is shorter.
    int getDropChance(int index) const;

    int getId() const { return id_; }
    void setId(int v) { id_ = v; }
    int getType() const { return type_; }
    void setType(int v) { type_ = v; }
    int getcopyID() const { return copyID_; }
    void setcopyID(int v) { copyID_ = v; }
    int getLv() const { return lv_; }
    void setLv(int v) { lv_ = v; }
    int getbattleBG() const { return battleBG_; }
    void setbattleBG(int v) { battleBG_ = v; }
    // The three rewards store at most 2,000,000,000.
    int getExp() const { return exp_; }
    void setExp(int v);
    // jingzhu: the soft-currency reward.
    int getJingzhu() const { return jingzhu_; }
    void setJingzhu(int v);
    int getTaskNeed() const { return taskNeed_; }
    void setTaskNeed(int v) { taskNeed_ = v; }
    int getTaskID() const { return taskID_; }
    void setTaskID(int v) { taskID_ = v; }
    // experence: the yueli reward.
    int getexperence() const { return experence_; }
    void setexperence(int v);
    // A fixed own-side line-up; 0 = the player's formation.
    int getnpcFormID() const { return npcFormID_; }
    void setnpcFormID(int v) { npcFormID_ = v; }
    int getheroDrop() const { return heroDrop_; }
    void setheroDrop(int v) { heroDrop_ = v; }
    // behinde / before: the next army on the copy map and the one to beat first.
    int getarmiesBehinde() const { return armiesBehinde_; }
    void setarmiesBehinde(int v) { armiesBehinde_ = v; }
    int getarmiesBefore() const { return armiesBefore_; }
    void setarmiesBefore(int v) { armiesBefore_ = v; }
    int getvictoryTalkID() const { return victoryTalkID_; }
    void setvictoryTalkID(int v) { victoryTalkID_ = v; }
    int getclickTalkID() const { return clickTalkID_; }
    void setclickTalkID(int v) { clickTalkID_ = v; }
    bool getDisappearedAfterDefeat() const { return disappearedAfterDefeat_; }
    void setDisappearedAfterDefeat(bool v) { disappearedAfterDefeat_ = v; }
    // Non-zero: the battle ends as a victory after round 4.
    int getIseffect() const { return iseffect_; }
    void setIseffect(int v) { iseffect_ = v; }
    std::string getName() const { return name_; }
    void setName(const std::string& v) { name_ = v; }
    std::string getInfo() const { return info_; }
    void setInfo(const std::string& v) { info_ = v; }
    std::string geticonBig() const { return iconBig_; }
    void seticonBig(const std::string& v) { iconBig_ = v; }
    std::string getvitorCondition() const { return vitorCondition_; }
    void setvitorCondition(const std::string& v) { vitorCondition_ = v; }

    // drophero: a hero id of the drop entry.
    int drophero = 0;
    // Item ids that may drop, and the chance in percent of each, same order. init pads the
    // chance list with 0 up to the item list's length.
    std::vector<int> dropitem;
    std::vector<int> dropgailv;
    // The monster id of each enemy cell 0..8 (0 = empty). init pads the list to nine cells.
    std::vector<int> monsterids;
    // Round number -> talk id shown at the start of that round.
    std::map<int, int> battletalk;

    // The screens know the two lists above by these names.
    std::vector<int>& dropitems = dropitem;
    std::vector<int>& monsters = monsterids;

  private:
    int id_ = 0;
    int type_ = 0;
    int copyID_ = 0;
    int lv_ = 0;
    int battleBG_ = 0;
    int exp_ = 0;
    int jingzhu_ = 0;
    int taskNeed_ = 0;
    int taskID_ = 0;
    int experence_ = 0;
    int npcFormID_ = 0;
    int heroDrop_ = 0;
    int armiesBehinde_ = 0;
    int armiesBefore_ = 0;
    int victoryTalkID_ = 0;
    int clickTalkID_ = 0;
    bool disappearedAfterDefeat_ = false;
    int iseffect_ = 0;
    std::string name_;
    std::string info_;
    std::string iconBig_;
    std::string vitorCondition_;
};
