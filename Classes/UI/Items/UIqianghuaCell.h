#pragma once
// QianghuaCell: one row of the strengthening panel's list: the quality frame, picture, level and name of
// one item the hero wears, and a tap area that asks the panel to show that item's detail. Rows of the
// gilding tab show the gilding level and a star in place of the strengthening mark.
#include <string>

#include "Classes/UI/Widgets/CCBLayerBase.h"
#include "engine/scene/Scene.h"

class BaowuObj;
class EMGuoshiObj;
class EquipObj;
class ShizhuangObj;
class YuansuObj;

class QianghuaCell : public CCBLayerBase {
  public:
    // Where the frame and picture stand in the row (their lower left corner).
    static constexpr vorlan::Vec2 kIconAt{10, 10};

    static vorlan::LayoutTable<QianghuaCell> layout();

    // Each stores the item and draws the row; call exactly one, once.
    void setdata(EquipObj* piece, bool gilding);
    void setdata(BaowuObj* treasure);
    void setdata(ShizhuangObj* costume);
    void setdata(EMGuoshiObj* fruit);
    void setdata(YuansuObj* element);
    // showstar: the gilding look (the star in place of the strengthening mark).
    void showstar();
    // The tap: the panel shows this row's item.
    void cb_call(vorlan::Node* sender);

    bool gilding() const { return gilding_; }
    EquipObj* equipment() const { return equip_; }

    vorlan::Label* lb_lv = nullptr;
    vorlan::Label* lb_name = nullptr;
    vorlan::Sprite* sp_cz = nullptr;  // the strengthening mark of ordinary rows
    vorlan::Sprite* sp_st = nullptr;  // the star of gilding rows
    vorlan::MenuItem* mi_call =
        nullptr;  // the tap area, whose picture is the row's plate; the parts lie on it

  private:
    void fill(const std::string& level, const std::string& name, int quality, const std::string& icon);

    bool gilding_ = false;
    EquipObj* equip_ = nullptr;
    ShizhuangObj* costume_ = nullptr;
    BaowuObj* treasure_ = nullptr;
    EMGuoshiObj* fruit_ = nullptr;
    YuansuObj* element_ = nullptr;
};
