#pragma once
// UIPetCangku (cangku: warehouse): the pet warehouse, a modal panel of the pet island. The stored pets
// are listed as icons three to a row; the one chosen is shown with its figure, numbers and skills, and
// can be taken out to the island (at most ten pets there) or sold for 5000 jingzhu. Closing saves.
#include "Classes/UI/Pets/PetKit.h"
#include "Classes/UI/Widgets/CCBLayerBase.h"

class PetObj;

class UIPetCangku : public CCBLayerBase, public vorlan::TableSource {
  public:
    static constexpr int kSellPrice = 5000;
    static constexpr int kPerRow = 3;
    static constexpr vorlan::Size kCellSize{300, 100};
    static constexpr vorlan::Size kListView{300, 470};
    static constexpr vorlan::Vec2 kListAt{47, 70};
    static constexpr float kIconStep = 90, kIconX = 50, kIconY = 45;
    static constexpr vorlan::Vec2 kFigureAt{480, 360};
    static constexpr vorlan::Size kSkillView{330, 185};
    static constexpr vorlan::Vec2 kSkillViewAt{340, 70};
    static constexpr vorlan::Vec2 kLearnableAt{650, 110};
    static constexpr float kSkillRow = 95, kSkillColumn = 100, kSkillX = 40, kSkillDrop = 45;
    static constexpr float kSkillDetailRight = 200;
    static constexpr int kLearnableColumns = 3;

    static vorlan::LayoutTable<UIPetCangku> layout();
    ~UIPetCangku() override;
    void onEnter() override;

    // Shows the first stored pet, or hides the details when none is stored.
    void refresh();
    // Shows one stored pet.
    void refresh(PetObj* pet);
    void cb_chuku(vorlan::Node* sender);   // chuku: take out of the warehouse
    void cb_maichu(vorlan::Node* sender);  // maichu: sell
    void cb_close(vorlan::Node* sender);

    int cellCount(vorlan::TableView& table) override;
    vorlan::Size cellSize(vorlan::TableView& table) override;
    vorlan::TableViewCell* cellAt(vorlan::TableView& table, int index) override;

    PetObj* curpet = nullptr;
    vorlan::Node* nd_state = nullptr;
    vorlan::Label* lb_jinhualv = nullptr;
    vorlan::Label* lb_lv = nullptr;
    vorlan::Label* lb_name = nullptr;
    vorlan::Label* lb_pinzhi = nullptr;
    vorlan::Sprite* sp_exp = nullptr;
    vorlan::Label* lb_exp = nullptr;
    vorlan::Sprite* sp_jexp = nullptr;
    vorlan::Label* lb_jexp = nullptr;
    vorlan::Sprite* sp_manli = nullptr;
    vorlan::Label* lb_manli = nullptr;
    vorlan::Sprite* sp_lingmin = nullptr;
    vorlan::Label* lb_lingmin = nullptr;
    vorlan::Sprite* sp_zhihui = nullptr;
    vorlan::Label* lb_zhihui = nullptr;
    vorlan::Sprite* sp_tizhi = nullptr;
    vorlan::Label* lb_tizhi = nullptr;
    vorlan::Node* nd_detail = nullptr;
    petkit::Bars bars{};
    vorlan::TableView* tv_pets = nullptr;

  private:
    // Whether the shown pet is still one of the stored pets: the take-out and the sale act only then.
    bool showingStored() const;
    void sell();
    bool entered_ = false;
};
