#pragma once
// UIHeroState: the hero screen, where the player inspects and dresses one hero at a time. A header shows
// the hero's name and level, experience bar, hit points and a looping stand figure; below it one of six
// tabs is shown: equipment (the first), fruits, treasures, values, elements and the class change. The
// screen follows the hero chosen in the hero strip. Tabs and the embedded bag change heroes and items and
// then redraw the screen through refresh. Nothing here saves until the screen is destroyed, which saves
// the whole game.
#include <any>

#include "Classes/UI/Widgets/CCBLayerBase.h"

class ActorObj;
class AniSprite;
class UIHeroState_baowu;
class UIHeroState_emo;
class UIHeroState_state;
class UIHeroState_vaule;
class UIHeroState_zhuanzhi;
class UIYuansu;

class UIHeroState : public CCBLayerBase {
  public:
    // The screen's x while no bag is shown, and while a tab's bag is in view, on a 1024-wide screen; wider
    // screens add half the extra width (MainScene::offx).
    static constexpr float kRestX = 320;
    static constexpr float kBagX = 20;
    // The dimmer: its size and x, so that it begins at the main scene's left edge at rest.
    static constexpr float kDimWidth = 1600, kDimHeight = 666, kDimX = -320;
    // Where the stand figure stands inside nd_ani.
    static constexpr float kFigureX = 220, kFigureY = 170;
    // The experience bar's picture; the layout's sp_exp shows the same one.
    static constexpr const char* kExpPicture = "hero/exp_fill.png";

    static vorlan::LayoutTable<UIHeroState> layout();
    UIHeroState();
    ~UIHeroState() override;
    void onEnter() override;

    // Redraws the header and every tab made so far for the current hero, and puts the screen at x 320.
    // The argument does not choose the hero; callers pass the current one.
    void refresh(ActorObj* hero);
    // The hero strip's choice ("xuanzhongjuese"): another hero becomes current and the screen redraws.
    void refresh(const std::any& posted);

    // Show one tab (made on first use) with the header parts that belong to it.
    void showstate();
    void showemo();       // emo: the fruits
    void showzhuanzhi();  // zhuanzhi: class change (rebirth for other heroes)
    void showvaule();     // vaule: the values
    void showbaowu();     // baowu: treasures
    void showyuansu();    // yuansu: elements
    // Hides the header and every tab made so far.
    void hideall();

    void cb_close(vorlan::Node* sender);
    void cb_xinxi(vorlan::Node* sender);  // xinxi: information, the equipment tab
    void cb_emo(vorlan::Node* sender);
    void cb_zhuanshen(vorlan::Node* sender);  // zhuanshen: rebirth / class change

    // The hero shown; null before the screen enters.
    ActorObj* hero() const { return hero_; }
    // The tabs, null until first shown.
    UIHeroState_state* statetab() const { return state_; }
    UIHeroState_emo* emotab() const { return emo_; }
    UIHeroState_zhuanzhi* zhuanzhitab() const { return zhuanzhi_; }
    UIHeroState_vaule* vauletab() const { return vaule_; }
    UIHeroState_baowu* baowutab() const { return baowu_; }
    UIYuansu* yuansutab() const { return yuansu_; }
    vorlan::ProgressBar* expbar() const { return expbar_; }
    AniSprite* figure() const { return ani_; }

    vorlan::Sprite* sp_selete = nullptr;  // the marker on the last pressed tab button
    vorlan::Node* nd_hpbar = nullptr;
    vorlan::Sprite* sp_hp = nullptr;
    vorlan::Label* lb_hp = nullptr;
    vorlan::Node* nd_expbar = nullptr;
    vorlan::Sprite* sp_exp = nullptr;
    vorlan::Label* lb_exp = nullptr;
    vorlan::Node* sp_backemo = nullptr;        // backdrop of the fruit tab
    vorlan::Node* sp_backzhuanshen = nullptr;  // backdrop of the class-change tab
    vorlan::Node* nd_ani = nullptr;
    vorlan::Label* lb_name = nullptr;

  private:
    void drawHeader();
    void drawExperience();
    void drawFigure();
    void refreshTabs();
    void showHeader(bool withBars, bool withFigure);
    void moveMarker(vorlan::Node* sender);

    vorlan::ProgressBar* expbar_ = nullptr;
    ActorObj* hero_ = nullptr;
    UIHeroState_state* state_ = nullptr;
    UIHeroState_emo* emo_ = nullptr;
    UIHeroState_zhuanzhi* zhuanzhi_ = nullptr;
    UIHeroState_vaule* vaule_ = nullptr;
    UIHeroState_baowu* baowu_ = nullptr;
    UIYuansu* yuansu_ = nullptr;
    AniSprite* ani_ = nullptr;
    bool entered_ = false;
};
