#pragma once
// UIZuoqi (zuoqi: mount): the mount screen. It lists the owned mounts two a row, shows the leader riding
// the chosen one as three animation layers (the mount's body, the rider, the mount's head), shows the
// chosen mount's bonuses beside those of all owned mounts together (every owned mount counts, ridden or
// not), lets the leader ride or get off, hides or shows the mount in town, and opens the ornament screen
// inside itself.
#include <memory>

#include "Classes/UI/Widgets/CCBLayerBase.h"
#include "Classes/UI/Widgets/Kit.h"
#include "engine/scene/Scene.h"

class AniSprite;
class ZuoqiObj;

class UIZuoqi : public CCBLayerBase {
  public:
    // The table of mounts and its rows of two.
    static constexpr vorlan::Size kTableSize{220, 450};
    static constexpr vorlan::Vec2 kTableAt{88, 70};
    static constexpr vorlan::Size kRowSize{220, 105};
    static constexpr int kIconTag = 1112;  // column c's icon: kIconTag + c
    // Where the rider preview stands.
    static constexpr vorlan::Vec2 kPreviewAt{500, 200};
    // The ornament screen's x inside the mount screen.
    static constexpr float kOrnamentX = -30;

    static vorlan::LayoutTable<UIZuoqi> layout();
    UIZuoqi();
    ~UIZuoqi() override;
    void onEnter() override;

    // Tap on a mount icon: marks it and, for a new choice, shows the rider preview and its values.
    void choseitem(ZuoqiObj* mount);
    // The ride button's caption: "卸下" for the mount in use, else "骑乘".
    void refreshme();
    // The chosen mount's values and the sums over every owned mount.
    void refreshvaule();

    void cb_close(vorlan::Node* sender);
    void cb_qicheng(vorlan::Node* sender);       // qicheng: ride
    void cb_yincang(vorlan::Node* sender);       // yincang: hide
    void cb_qiezuoqi(vorlan::Node* sender);      // qie: switch to (the mount tab: this screen)
    void cb_qiezhuangshi(vorlan::Node* sender);  // switch to the ornaments

    ZuoqiObj* chosen() const { return chosen_; }
    vorlan::TableView* table() const { return table_; }
    vorlan::Node* preview() const { return preview_; }
    AniSprite* rider() const { return rider_; }

    vorlan::Node* nd_zuoqi = nullptr;
    vorlan::Node* nd_vaulenode = nullptr;  // the value labels; hidden until a mount is chosen
    vorlan::Label* lb_qc = nullptr;        // the ride button's caption
    vorlan::Label* lb_hp1 = nullptr;
    vorlan::Label* lb_patk1 = nullptr;
    vorlan::Label* lb_batk1 = nullptr;
    vorlan::Label* lb_matk1 = nullptr;
    vorlan::Label* lb_pdef1 = nullptr;
    vorlan::Label* lb_bdef1 = nullptr;
    vorlan::Label* lb_mdef1 = nullptr;
    vorlan::Label* lb_hp2 = nullptr;
    vorlan::Label* lb_patk2 = nullptr;
    vorlan::Label* lb_batk2 = nullptr;
    vorlan::Label* lb_matk2 = nullptr;
    vorlan::Label* lb_pdef2 = nullptr;
    vorlan::Label* lb_bdef2 = nullptr;
    vorlan::Label* lb_mdef2 = nullptr;
    vorlan::Label* lb_show = nullptr;  // the hide button's caption
    vorlan::Sprite* sp_selete = nullptr;

  private:
    void showhints();
    void fillRow(vorlan::TableViewCell& cell, int row);
    void buildPreview();
    void showCaption();

    std::unique_ptr<kit::ListSource> source_;
    vorlan::TableView* table_ = nullptr;
    vorlan::Node* preview_ = nullptr;
    ZuoqiObj* chosen_ = nullptr;
    AniSprite* rider_ = nullptr;
    bool entered_ = false;
    bool saved_ = false;  // closed by its button, which saved
};
