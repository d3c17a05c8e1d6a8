#pragma once
// UIxilian (xilian: refining): the equipment refine and transfer panel. The player picks one piece worn by
// the hero chosen in the hero strip and rolls new potentials for it (random refine), shifts its current
// potentials up or down (directed refine, or every one to its maximum), then accepts the roll; or moves
// the potentials of one piece onto another piece of the same slot (zhuanyi: transfer). A roll never
// changes a piece at once: it lands in the piece's pending potentials until it is accepted. The rolling
// rules and refine prices belong to EquipObj; the panel chooses the mode, shows both sets side by side,
// pays for a transfer itself and saves.
#include <vector>

#include "Classes/Data/Items/Property.h"
#include "Classes/UI/Widgets/CCBLayerBase.h"
#include "engine/scene/Scene.h"

class ActorObj;
class EquipObj;

class UIxilian : public CCBLayerBase {
  public:
    // The three modes of the panel.
    enum Mode : int {
        kRandom = 0,    // suiji: a new set of potentials is rolled
        kDirected = 1,  // dingxiang: every current potential is shifted
        kTransfer = 2,  // zhuanyi: the potentials move from one piece to another
    };
    // Where the main scene places the panel: x = offwidth / 2 + kX.
    static constexpr float kX = 100;
    // What a transfer costs; refine prices are the piece's own.
    static constexpr int kTransferGold = 100;
    static constexpr int kTransferMoney = 200'000;
    // The refusal of a piece that cannot be refined (shown in green, as the game always has).
    static constexpr const char* kCannotRefine = "该物品无法洗炼";

    static vorlan::LayoutTable<UIxilian> layout();
    ~UIxilian() override;
    void onEnter() override;

    // Lists the worn pieces of the hero chosen in the strip ("xuanzhongjuese").
    void refresh(ActorObj* hero);
    // Applies the mode to the captions and the shown views, then redraws the right-hand side.
    void refreshfortype();
    // Modes 0 and 1: selects the piece (null: none) and draws it before and after the roll. Mode 2: adds
    // the piece to the transfer pair when it qualifies and redraws the pair.
    void showright(EquipObj* piece);
    // A tap on a piece of the transfer view: the source empties the pair, the target leaves it.
    void removezhuanyi(EquipObj* piece);
    // Draws one column of potentials into node, with the header and, for a roll, each kind's maximum.
    void addqianneng(vorlan::Node* node, int x, int y, const ProList& list, EquipObj* piece, bool showmax);

    void cb_close(vorlan::Node* sender);
    void cb_suiji(vorlan::Node* sender);
    void cb_dingxiang(vorlan::Node* sender);
    void cb_zhuanyi(vorlan::Node* sender);
    void cb_tihuan(vorlan::Node* sender);   // tihuan: replace (accept the roll)
    void cb_jinbi(vorlan::Node* sender);    // jinbi: gold
    void cb_jingzhu(vorlan::Node* sender);  // jingzhu: the soft currency
    void cb_jinbimax(vorlan::Node* sender);

    Mode mode() const { return mode_; }
    ActorObj* hero() const { return hero_; }
    EquipObj* selected() const { return selected_; }
    const std::vector<EquipObj*>& pieces() const { return pieces_; }
    const std::vector<EquipObj*>& transferPair() const { return pair_; }
    vorlan::Node* listNode() const { return list_; }
    vorlan::Node* refineNode() const { return refine_; }
    vorlan::Node* transferNode() const { return transfer_; }

    vorlan::MenuItem* mi_tihuan = nullptr;
    vorlan::Label* lb_tihuan = nullptr;
    vorlan::Sprite* sp_selete = nullptr;  // the marker on the pressed mode button
    vorlan::Label* lb_jinbi = nullptr;
    vorlan::Label* lb_jingzhu = nullptr;
    vorlan::Label* lb_costjingzhu = nullptr;
    vorlan::Label* lb_costjinbi = nullptr;
    vorlan::Node* nd_super = nullptr;  // holds the full-refine button (directed mode only)

  private:
    void switchMode(Mode mode, vorlan::Node* sender);
    void showRefine(EquipObj* piece);
    void showTransfer(EquipObj* piece);
    void showhints();
    bool acceptsTarget(const EquipObj& piece) const;
    void refine(bool gold);
    void transfer(bool gold);
    // Draws the name and icon of a piece in column c of a view.
    void addPieceHead(vorlan::Node* node, EquipObj* piece, int column, bool tappable);

    Mode mode_ = kRandom;
    ActorObj* hero_ = nullptr;
    EquipObj* selected_ = nullptr;
    std::vector<EquipObj*> pieces_;
    std::vector<EquipObj*> pair_;
    vorlan::Node* list_ = nullptr;
    vorlan::Node* refine_ = nullptr;
    vorlan::Node* transfer_ = nullptr;
    bool entered_ = false;
};
