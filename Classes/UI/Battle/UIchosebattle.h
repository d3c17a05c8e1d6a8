#pragma once
// UIchosebattle (chose battle: choosing the fight): the chapter map, the pop-up in which the player pages
// through the chapters reached, picks one of the copies reached and goes to its copy map page.
#include <json/json.h>

#include "Classes/UI/Widgets/CCBLayerBase.h"

class UIchosebattle : public CCBLayerBase {
  public:
    // Where the main scene puts it: (offwidth / 2 + kX, kY).
    static constexpr float kX = 120, kY = 50;
    // The highest copy the map knows; a larger progress counts as this one.
    static constexpr int kTopCopy = 123;
    static constexpr int kAtlases = 18;
    // A copy's button centre lies this far right of and above its map position.
    static constexpr float kButtonOffset = 90;
    static constexpr const char* kCopyFile = "Data/copySelect";
    static constexpr const char* kPositionFile = "Data/mappos";

    static vorlan::LayoutTable<UIchosebattle> layout();
    void onEnter() override;

    // Rebuilds the shown chapter.
    void refresh();
    void cb_next(vorlan::Node* sender);
    void cb_back(vorlan::Node* sender);
    void cb_go(vorlan::Node* sender);
    void cb_close(vorlan::Node* sender);

    int page() const { return page_; }
    int reachedChapter() const { return reached_; }
    int chosenCopy() const { return chosen_; }
    // The chapter (from 1) listing this copy, or the last chapter holding a copy below it when none
    // lists it; 1 for an empty table.
    static int chapterOf(const Json::Value& chapters, int copy);

    vorlan::Node* nd_add = nullptr;  // add: holder of the page picture and the copy menu

  private:
    // The progress, at most kTopCopy.
    static int cappedProgress();
    void chose(int id, vorlan::Vec2 at);
    std::string iconFrame(int id, bool selected) const;

    vorlan::Node* highlights_ = nullptr;
    vorlan::Node* captions_ = nullptr;
    Json::Value copies_;
    Json::Value positions_;
    int reached_ = 1;
    int page_ = 1;
    int chosen_ = 0;
    bool entered_ = false;
};
