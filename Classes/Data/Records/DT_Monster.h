#pragma once
#include "Classes/Data/Records/DT_CBase.h"

// The definition of a monster, read from the compact layout of the monster table: "a" the
// portrait, "b" the animation set and "c" an array of the nineteen numbers.
class DT_Monster : public DT_CBase {
  public:
    DT_Monster() = default;
    ~DT_Monster() override = default;

    void init(const Json::Value& entry) override;
};
