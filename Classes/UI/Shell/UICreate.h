#pragma once
#include <string>

#include "Classes/UI/Widgets/CCBLayerBase.h"
#include "engine/scene/Scene.h"

// UICreate: the new-game page, opened when no save loads. The player picks one of the six leaders, sees
// the leader's portrait slide in with the description, types a name of at most six characters and
// starts: a new game with that leader and name is saved and the first town opens.
class UICreate : public CCBLayerBase, public vorlan::EditBoxDelegate {
  public:
    static constexpr int kLeaders = 6;
    static constexpr int kNameLength = 6;
    static constexpr int kFirstLeaderId = 11000;  // leader n is hero 11000 + n

    static vorlan::LayoutTable<UICreate> layout();
    void onEnter() override;

    // Chooses leader 1..6 and shows its portrait, sliding in over the duration (0: placed at once).
    void refresh(int number, float duration);
    // The half-length portrait of leader 1..6 (0 for another number).
    static int portraitof(int number);
    int chosen() const { return chosen_; }
    // Whether the name shows at least one visible character; a name of blanks counts as none.
    static bool isvisiblename(const std::string& name);
    vorlan::EditBox* namebox() const { return box_; }
    vorlan::Node* portraitholder() const { return holder_; }

    void cb_chose(vorlan::Node* sender);
    void cb_start(vorlan::Node* sender);

    void editingBegan(vorlan::EditBox& box) override;
    void editingReturned(vorlan::EditBox& box) override;

    vorlan::Node* nd_chose = nullptr;  // the six selection marks, tagged 1..6
    vorlan::Node* nd_right = nullptr;  // the right-hand block
    vorlan::Sprite* sp_back = nullptr;
    vorlan::Label* lb_name = nullptr;  // the name that will be used
    vorlan::Label* lb_des = nullptr;   // the chosen leader's description

  private:
    int chosen_ = 1;
    vorlan::Node* holder_ = nullptr;  // holds the chosen leader's portrait
    vorlan::EditBox* box_ = nullptr;
};

// creatbox: makes a one-line text input on the shared box picture, black, at the position in the parent.
vorlan::EditBox* creatbox(vorlan::Node* parent, vorlan::EditBoxDelegate* delegate, vorlan::Vec2 position,
                          vorlan::Size size, int maxLength, const std::string& text);
