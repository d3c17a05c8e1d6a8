#pragma once
#include "engine/scene/Scene.h"

class IconHero;

// UITopHero: the hero strip, a scrollable row of portraits of every hero of the roster along the top of
// the screen, above the development panels. Touching a portrait chooses that hero (the portrait tells the
// open panel). The main scene owns the one strip, hides it at every page switch and shows it from the
// openers. Mark type 0 shows no check marks; type 1 marks the heroes of the formation being edited.
class UITopHero : public vorlan::Node, public vorlan::TableSource {
  public:
    static constexpr vorlan::Size kCellSize{100, 100};
    static constexpr int kIconTag = 1112;
    static constexpr float kTableX = 50;
    static constexpr float kTableWidth = 920;  // plus offwidth
    static constexpr float kTableHeight = 300;
    static constexpr int kTableZ = 99;
    static constexpr const char* kBackground = "ccbResources/topFrame.png";
    // The shaded edge with a chevron that stands over either end of the row while portraits lie beyond
    // it, so a portrait cut by the view reads as "scroll for more"; its bottom clears the frame's rail.
    static constexpr const char* kMorePicture = "hero/strip_more.png";
    static constexpr float kMoreY = 15;

    UITopHero();
    static vorlan::Ptr<UITopHero> create();

    // Shows or hides the strip; showing reloads it and chooses the first hero.
    void show(bool shown);
    // chosefirst: the first portrait shows as chosen (which chooses the roster's first hero).
    void chosefirst();
    // settype: the check-mark type of every portrait; reloads the strip.
    void settype(int type);
    int type() const { return type_; }
    vorlan::TableView* table() const { return table_; }
    // The portrait of a built cell, or null.
    static IconHero* iconOf(vorlan::TableViewCell& cell);
    // The shaded edges at the row's left and right end; each shows while portraits lie beyond it.
    vorlan::Sprite* moreleft() const { return moreLeft_; }
    vorlan::Sprite* moreright() const { return moreRight_; }

    int cellCount(vorlan::TableView& table) override;
    vorlan::Size cellSize(vorlan::TableView& table) override;
    vorlan::TableViewCell* cellAt(vorlan::TableView& table, int index) override;
    void cellTouched(vorlan::TableView& table, vorlan::TableViewCell& cell) override;

  private:
    void refreshedges();

    int type_ = 0;
    vorlan::TableView* table_ = nullptr;
    vorlan::Sprite* moreLeft_ = nullptr;
    vorlan::Sprite* moreRight_ = nullptr;
};
