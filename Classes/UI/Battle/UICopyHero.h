#pragma once
// UICopyHero: the map of a nightmare copy, the special dungeon a hero's advancement asks for. Its armies
// stand as figures to be beaten one after another in increasing army id; the progress lives only on this
// map, so leaving before the end loses it. When the last army falls the copy is recorded as cleared in the
// game data and saved. Fights go through the pre-battle panel as nightmare fights, which grant nothing and
// only report the win back here (tongguan).
#include <json/json.h>

#include <string>
#include <vector>

#include "engine/scene/Scene.h"

class AniSprite;

class UICopyHero : public vorlan::Layer {
  public:
    // The clear effect and its text.
    static constexpr const char* kClearEffect = "animation/other/gongxiguoguan";
    static constexpr const char* kClearText = "恭喜通关%s";
    static constexpr const char* kLeaveQuestion = "现在推出梦魇副本进度将清空";
    // Where the advancement screen puts the map on the main scene.
    static constexpr int kZOnMain = 50;

    UICopyHero();
    ~UICopyHero() override;
    static vorlan::Ptr<UICopyHero> create();

    // Builds the map of this nightmare copy (its id in the nightmare copy table and the copy file's
    // number) and plays its opening talk.
    void setdata(int heroCopyId);
    // tongguan: clearing. A won fight against this army: it joins the beaten ones, then the map redraws.
    void tongguan(int armyId);
    // Shows the progress: beaten figures faded, the next one under the arrow, later ones hidden; at the
    // full clear, the effect, the record and the save, once.
    void refresh();
    // The order of the figures: by tag (the army id), ascending.
    static bool cmpabibytag(const AniSprite* a, const AniSprite* b);

    int copyId() const { return copyid_; }
    // The army ids beaten on this visit, in the order they fell.
    const std::vector<int>& cleared() const { return cleared_; }
    // The figures in fighting order.
    const std::vector<AniSprite*>& figures() const { return figures_; }
    bool firstClearPending() const { return firstclear_; }
    vorlan::Node* map() const { return map_; }
    vorlan::MenuItem* leaveButton() const { return leave_; }
    vorlan::Sprite* blueArrow() const { return bluearrow_; }
    // The "恭喜通关..." banner, shown at the full clear; null before.
    vorlan::Label* clearBanner() const { return banner_; }

  private:
    void buildBackground();
    void buildFigures();
    void buildTitle();
    void buildLeaveButton();
    void armFigure(AniSprite& figure);
    void showCleared();
    void leave();
    void drag(vorlan::Vec2 delta);
    // The nightmare copy's record in the nightmare copy table (null when missing).
    const Json::Value& record() const;

    AniSprite* halo_ = nullptr;
    vorlan::MenuItem* leave_ = nullptr;
    bool firstclear_ = true;
    float draglimit_ = 0;
    std::vector<AniSprite*> figures_;
    int copyid_ = 0;
    std::vector<int> cleared_;
    vorlan::Sprite* bluearrow_ = nullptr;
    vorlan::Sprite* yellowarrow_ = nullptr;
    vorlan::Node* map_ = nullptr;
    vorlan::Label* banner_ = nullptr;
    Json::Value copyfile_;
};
