#pragma once
#include "Classes/UI/Widgets/CCBLayerBase.h"
#include "engine/scene/Scene.h"

// UISet: the settings panel, opened from the town's menu. It switches the music and the second
// confirmation of paid actions, sets the battle difficulty and answers the cloud-save buttons with a
// notice. Nothing here is saved: every run starts with music on, confirmation on and difficulty 1.
class UISet : public CCBLayerBase {
  public:
    static vorlan::LayoutTable<UISet> layout();
    void onEnter() override;

    // Whether the background music is muted (for the whole run).
    static bool bgmmuted();

    void cb_close(vorlan::Node* sender);
    void cb_upload(vorlan::Node* sender);
    void cb_download(vorlan::Node* sender);
    void cb_closetip(vorlan::Node* sender);  // closetip: switch the second confirmation
    void cb_nandu(vorlan::Node* sender);     // nandu: difficulty, the button's tag
    void cb_bgm(vorlan::Node* sender);

    vorlan::Label* lb_tex = nullptr;  // the caption of the second-confirmation button

  private:
    void showcaption();
    void showdifficulty();
};
