#pragma once
#include "Classes/Data/Items/Property.h"

// The sea soul: player-wide progress of 3000 levels bought with yueli. Every level adds
// one bonus, every tenth level is a milestone that may add another and may teach the main
// character a bisha and a normal skill. Only the level is saved; loading rebuilds the bonuses.
class DataSoul {
  public:
    static constexpr int kMaxLevel = 3000;
    // Every kMilestoneStep levels a milestone is reached; ten milestones make a stage.
    static constexpr int kMilestoneStep = 10;
    static constexpr int kStepsPerStage = 10;
    // Yueli cost of the next level: kCostPerLevel x level + kCostBase.
    static constexpr int kCostPerLevel = 100;
    static constexpr int kCostBase = 100;

    // The yueli cost of the next level.
    int costyuli() const;
    // One level up, without payment (the screen pays first).
    void slvup();
    // The milestone of the current level.
    void lvup();
    // Rebuilds a fresh object for a saved level (bonuses only; skills are saved elsewhere).
    void init(int level);
    // The sea soul's share in every hero's attributes.
    int getvale(PROPERTY kind) const;
    // The table id of milestone m (1..300): stage x 100 + step.
    static int milestoneId(int m);

    int getLv() const { return lv; }
    // Stores at most 2,000,000,000.
    void setLv(int v);

    // The bonuses gathered so far, one entry per kind.
    ProList pro;
    int lv = 0;

  private:
    void addStar(int level);
    void addAffix(int milestone);
};
