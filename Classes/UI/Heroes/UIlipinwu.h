#pragma once
// UIlipinwu (lipinwu: the gift house): decomposes (fenjie) equipment of quality 3 and higher into favour
// gifts. The player picks one piece in the embedded bag and decomposes it, or opens the one-click panel
// and decomposes every bag piece of the chosen qualities 3, 4 and 5 at once, then sees the summed yield.
// The rules of a decomposition (refund, yueli fee, the gifts drawn) belong to EquipObj; the gift house
// shows the choice and the yield, destroys what was decomposed and saves after every decomposition.
#include <map>
#include <memory>
#include <utility>
#include <vector>

#include "Classes/UI/Widgets/CCBLayerBase.h"
#include "engine/scene/Scene.h"

class EquipObj;
class HaoganItem;
class UIBag;

class UIlipinwu : public CCBLayerBase {
  public:
    // Where the main scene places the gift house: x = offwidth / 2 + kX.
    static constexpr float kX = 100;
    // The lowest quality the gift house takes, and the qualities one-click decomposition may take.
    static constexpr int kLowestQuality = 3;
    static constexpr int kAutoQualities[3] = {3, 4, 5};

    static vorlan::LayoutTable<UIlipinwu> layout();
    UIlipinwu();
    ~UIlipinwu() override;
    void onEnter() override;

    // chose: makes the piece the one a single decomposition takes and shows its refund and fee. The
    // bag (choose mode) calls it with the piece whose detail the player confirmed.
    void chose(EquipObj* piece);
    // clearchose: forgets the chosen piece (also the tap on the chosen piece's icon).
    void clearchose(vorlan::Node* sender = nullptr);
    // Shows the check marks of the qualities one-click decomposition takes.
    void refresh();

    void cb_close(vorlan::Node* sender);
    void cb_duihuan(vorlan::Node* sender);        // duihuan: exchange (decompose the chosen piece)
    void cb_yijianduihuan(vorlan::Node* sender);  // yijian duihuan: opens the one-click panel
    void cb_close2(vorlan::Node* sender);         // closes the one-click panel
    void cb_duihuan2(vorlan::Node* sender);       // the one-click run
    void choseauto(vorlan::Node* sender);         // flips the quality of the sender's tag (1, 2, 3)

    EquipObj* chosen() const { return chosen_; }
    bool takes(int quality) const;
    UIBag* bag() const { return bag_; }
    vorlan::Node* holder() const { return holder_; }
    // The overlay of the last one-click run, while it is shown; null otherwise.
    vorlan::Node* yieldOverlay() const { return overlayAlive_.expired() ? nullptr : overlay_; }

    vorlan::Label* lb_yueli = nullptr;    // the chosen piece's yueli fee
    vorlan::Label* lb_jingzhu = nullptr;  // the soft currency the chosen piece refunds
    vorlan::Node* nd_yijian = nullptr;    // the one-click panel
    vorlan::Sprite* sp_c1 = nullptr;      // check marks of qualities 3, 4, 5
    vorlan::Sprite* sp_c2 = nullptr;
    vorlan::Sprite* sp_c3 = nullptr;

  private:
    // The chosen piece, when it still lies in the equipment bag; null otherwise.
    EquipObj* chosenInBag() const;
    void showSingleYield(const std::vector<std::pair<int, int>>& gifts);
    void showRunYield(const std::map<int, int>& sums);
    // Adds the icon of a favour-gift stack made for the display, with its count, to parent.
    void addGiftIcon(vorlan::Node& parent, int id, int count, vorlan::Vec2 at);
    void refillBag();

    UIBag* bag_ = nullptr;
    vorlan::Node* holder_ = nullptr;
    vorlan::Node* overlay_ = nullptr;
    std::weak_ptr<void> overlayAlive_;
    EquipObj* chosen_ = nullptr;
    bool take3_ = true, take4_ = true, take5_ = false;
    // The favour-gift stacks the yield icons show; they serve the display only.
    std::vector<std::unique_ptr<HaoganItem>> shownGifts_;
    bool entered_ = false;
};
