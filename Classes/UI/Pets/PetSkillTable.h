#pragma once
// PetSkillTable: a small scrolling grid of the skills a pet can learn at one evolution level. A tap on an
// icon opens the skill's detail beside it; the grid still scrolls under the finger.
#include <vector>

#include "engine/scene/Scene.h"

class PetObj;

class PetSkillTable : public vorlan::Node, public vorlan::TableSource {
  public:
    // A cell's height and a column's width; the view is this tall: two whole rows, none cut in half.
    static constexpr float kColumnWidth = 100, kRowHeight = 85, kViewHeight = 170;
    static constexpr vorlan::Vec2 kViewAt{0, 15};
    // An icon's centre within its column and row.
    static constexpr float kIconX = 50, kIconY = 42;
    // The detail opens this far left of the icon.
    static constexpr float kDetailLeft = 140;

    static vorlan::Ptr<PetSkillTable> create();
    ~PetSkillTable() override;

    // Fills the grid with the skills the pet can learn at its evolution level (next: the level after),
    // in `columns` columns (at least 1).
    void setdata(PetObj* pet, bool next, int columns);

    int cellCount(vorlan::TableView& table) override;
    vorlan::Size cellSize(vorlan::TableView& table) override;
    vorlan::TableViewCell* cellAt(vorlan::TableView& table, int index) override;

    int columns = 2;
    std::vector<int> skillids;
    vorlan::TableView* table = nullptr;
};
