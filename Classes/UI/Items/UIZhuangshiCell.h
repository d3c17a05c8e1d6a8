#pragma once
// UIZhuangshiCell: one suit of the ornament screen: its name, its three bonuses coloured by the pieces
// owned (2, 4 and 6 pieces make one, two and three count) and its six pieces, the owned ones as icons the
// player can tap, the missing ones in grey.
#include "Classes/UI/Widgets/CCBLayerBase.h"
#include "engine/scene/Scene.h"

class UIZhuangshi;
class ZhuangshiObj;
class zssuit;

class UIZhuangshiCell : public CCBLayerBase {
  public:
    // The bonus lines a suit shows.
    static constexpr int kBonusLines = 3;
    // The pieces' place: three a row.
    static constexpr float kPieceX = 50, kPieceStepX = 100, kPieceY = 130, kPieceStepY = 85;
    // The pieces are drawn a little smaller than a full icon, so that two rows fit the row's frame.
    static constexpr float kPieceScale = 0.85f;
    // The frame a missing piece shows.
    static constexpr int kMissingFrame = 2;

    static vorlan::LayoutTable<UIZhuangshiCell> layout();

    // Fills the row from a suit.
    void setdata(zssuit* suit);
    // Tap on an owned piece: its detail, with the action the owner's tab gives it.
    void choseeq(ZhuangshiObj* ornament);

    // The ornament screen that owns the row; set by the table right after building it.
    UIZhuangshi* owner = nullptr;

    vorlan::Label* lb_name = nullptr;
    vorlan::Label* lb_v1 = nullptr;
    vorlan::Label* lb_v2 = nullptr;
    vorlan::Label* lb_v3 = nullptr;
};
