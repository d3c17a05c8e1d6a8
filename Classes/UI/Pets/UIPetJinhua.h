#pragma once
// UIPetJinhua (jinhua: evolution): the pet evolution panel. It shows the pet before and after its next
// evolution side by side, its four growth values and the level it needs, and evolves it when it may.
// Closing it posts "showpet" with the pet, so the island page shows the pet's fresh numbers again.
#include "Classes/UI/Widgets/CCBLayerBase.h"

class PetObj;

class UIPetJinhua : public CCBLayerBase {
  public:
    static constexpr vorlan::Vec2 kCurrentAt{150, 20};
    static constexpr vorlan::Vec2 kNextAt{650, 20};

    static vorlan::LayoutTable<UIPetJinhua> layout() {
        return {{"sp_kejinhua", &UIPetJinhua::sp_kejinhua}, {"lb_tiaojian", &UIPetJinhua::lb_tiaojian},
                {"lb_manli", &UIPetJinhua::lb_manli},       {"lb_lingmin", &UIPetJinhua::lb_lingmin},
                {"lb_zhihui", &UIPetJinhua::lb_zhihui},     {"lb_tizhi", &UIPetJinhua::lb_tizhi},
                {"mi_jinhua", &UIPetJinhua::mi_jinhua},     {"cb_jinhua", &UIPetJinhua::cb_jinhua},
                {"cb_close", &UIPetJinhua::cb_close}};
    }

    // Fills the panel for a pet; once, after creation.
    void setdata(PetObj* pet);
    // Rebuilds both cells, the evolve button and the condition text.
    void refresh();
    void cb_jinhua(vorlan::Node* sender);
    void cb_close(vorlan::Node* sender);

    PetObj* pet = nullptr;
    vorlan::Sprite* sp_kejinhua = nullptr;  // kejinhua: may evolve
    vorlan::Label* lb_tiaojian = nullptr;   // tiaojian: condition
    vorlan::Label* lb_manli = nullptr;      // manli: strength
    vorlan::Label* lb_lingmin = nullptr;    // lingmin: agility
    vorlan::Label* lb_zhihui = nullptr;     // zhihui: intelligence
    vorlan::Label* lb_tizhi = nullptr;      // tizhi: vitality
    vorlan::Node* cells = nullptr;
    vorlan::MenuItem* mi_jinhua = nullptr;

  private:
    void showprhint();
};
