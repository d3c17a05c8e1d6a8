#pragma once
// UIBaowuxilian (baowu xilian: treasure re-roll): the panel on which the player re-rolls the eight
// potentials of a treasure worn by the hero chosen in the hero strip and takes over single rolled values.
// A re-roll replaces the treasure's whole pending set; an accept button copies one pending potential onto
// the current potential of the same slot, and the other pending values stay to be taken too. The rolling
// rule belongs to BaowuObj; the panel checks and charges the price, shows both sets side by side and
// saves after each acceptance.
#include <vector>

#include "Classes/UI/Widgets/CCBLayerBase.h"
#include "engine/scene/Scene.h"

class ActorObj;
class BaowuObj;
struct baowuqianneng;

class UIBaowuxilian : public CCBLayerBase {
  public:
    // Prices of the three re-rolls.
    static constexpr int kGoldPrice = 5;
    static constexpr int kMoneyPrice = 10'000;
    static constexpr int kMaxGoldPrice = 1000;
    // The level cap of each of the eight potential slots.
    static constexpr int kSlots = 8;
    static constexpr int kCaps[kSlots] = {9, 12, 15, 18, 22, 26, 31, 37};
    // The rows: the last slot lowest at kRowBottom, each slot kRowStep higher.
    static constexpr float kRowBottom = 120;
    static constexpr float kRowStep = 50;

    // The level cap of a potential slot; 0 for a slot outside the eight.
    static int capOf(int slot);

    static vorlan::LayoutTable<UIBaowuxilian> layout();
    ~UIBaowuxilian() override;
    void onEnter() override;

    // Lists the worn treasures of the hero chosen in the strip ("xuanzhongjuese").
    void refresh(ActorObj* hero);
    // Selects a treasure (a tap on its icon) and draws its current and pending potentials.
    void showright(BaowuObj* treasure);

    void cb_close(vorlan::Node* sender);
    void cb_tihuan(vorlan::Node* sender);  // tihuan: replace; the sender's tag is the slot
    void cb_jinbi(vorlan::Node* sender);
    void cb_jingzhu(vorlan::Node* sender);
    void cb_jinbimax(vorlan::Node* sender);

    ActorObj* hero() const { return hero_; }
    BaowuObj* selected() const { return selected_; }
    const std::vector<BaowuObj*>& treasures() const { return treasures_; }
    vorlan::Node* listNode() const { return list_; }
    vorlan::Node* valueNode() const { return values_; }

    vorlan::Node* nd_tihuan = nullptr;  // holds the eight accept buttons, tagged by slot

  private:
    void showhints();
    enum class Price { Gold, Money, MaxGold };
    void reroll(Price price);
    // Draws one column (the current or the pending set) with its origin at x0.
    void addColumn(const std::vector<baowuqianneng>& list, float x0, bool pending);

    ActorObj* hero_ = nullptr;
    BaowuObj* selected_ = nullptr;
    std::vector<BaowuObj*> treasures_;
    vorlan::Node* list_ = nullptr;
    vorlan::Node* values_ = nullptr;
    bool entered_ = false;
};
