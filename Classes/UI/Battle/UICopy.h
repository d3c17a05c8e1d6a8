#pragma once
// UICopy: the page of one campaign copy (a stage of a chapter). A map wider and taller than the screen,
// dragged by the player, with the copy's enemy armies standing on it as small figures. It shows where the
// story task leads (a halo on the task's target, a bouncing arrow over the army to fight next), dims the
// armies still ahead on that road, hides what may not be fought and opens the pre-battle panel when an
// army is touched.
#include <json/json.h>

#include <string>
#include <vector>

#include "Classes/UI/Battle/UIBeforeFight.h"
#include "Classes/UI/Widgets/CCBLayerBase.h"

class AniSprite;

class UICopy : public CCBLayerBase, public ShownTalks {
  public:
    // Copies above this number name their background in their file's "bg".
    static constexpr int kLastNumberedBackground = 200;

    static vorlan::LayoutTable<UICopy> layout();
    ~UICopy() override;

    // Builds the map of this copy and starts its music (and its intro talk on the first visit).
    void setdata(int copyId);
    // Applies progress and task to the figures; also the observer of "refreshcopy".
    void refresh(vorlan::Node* sender);
    // Plays the page's music again; also the observer of "shuabgm".
    void refreshbgm(vorlan::Node* sender);
    // Whether the army is among those beaten in the copy that progress waits for.
    static bool armyinclue(int armyId);

    void cb_chanmap(vorlan::Node* sender);  // chan map: change the map (the chapter map)
    void cb_back(vorlan::Node* sender);
    void cb_zx(vorlan::Node* sender);      // zx (zhenxing): the formation editor
    void cb_friend(vorlan::Node* sender);  // the hero panel
    void cb_queding(vorlan::Node* sender);
    void cb_quxiao(vorlan::Node* sender);  // quxiao: cancel

    int copyId() const { return copyid_; }
    const std::vector<AniSprite*>& figures() const { return figures_; }
    vorlan::Sprite* blueArrow() const { return bluearrow_; }
    vorlan::Sprite* yellowArrow() const { return yellowarrow_; }
    AniSprite* halo() const { return halo_; }
    vorlan::Vec2 dragLimits() const { return {static_cast<float>(limitx_), static_cast<float>(limity_)}; }
    const std::string& music() const { return music_; }

    vorlan::Node* mu_up = nullptr;
    vorlan::Node* mu_right = nullptr;
    vorlan::Node* nd_move = nullptr;  // the draggable map
    vorlan::Node* nd_chose = nullptr;
    vorlan::Label* lb_name = nullptr;
    vorlan::Sprite* sp_up = nullptr;

  private:
    void buildBackground(const Json::Value& file);
    void buildFigures(const Json::Value& file);
    void drag(vorlan::Vec2 delta);
    // The task's road on the copy that progress waits for; answers false when the target has no figure
    // here (every figure is then hidden).
    bool showRoad(int target, std::vector<AniSprite*>& rest);
    void pointAt(vorlan::Sprite* arrow, vorlan::Node& figure);
    // Scrolls the map so that the army the arrow points at is in view.
    void showNext();
    // Whether the army the arrow points at stands on the screen, clear of the title bar and buttons.
    bool nextInView() const;
    static bool vanishes(int armyId);

    std::string music_;
    bool introtalk_ = false;
    int limitx_ = 0, limity_ = 0;
    vorlan::Sprite* bluearrow_ = nullptr;
    vorlan::Sprite* yellowarrow_ = nullptr;
    AniSprite* halo_ = nullptr;
    std::vector<AniSprite*> figures_;
    int copyid_ = 0;
    int figurecount_ = 0;
    Json::Value copyfile_;
};
