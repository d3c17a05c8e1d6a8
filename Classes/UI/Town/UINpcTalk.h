#pragma once
// UINpcTalk: the talk panel of a townsman, opened when a walk ends beside him. It shows his greeting and
// portrait, the links to his services, and, when he is part of the current task, the task link that
// opens the task section with its rewards and the button that accepts or hands in the task.
#include <functional>
#include <string>

#include "Classes/UI/Widgets/CCBLayerBase.h"
#include "engine/scene/Scene.h"

class NpcSprite;

class UINpcTalk : public CCBLayerBase {
  public:
    static constexpr float kFirstLinkY = -50;
    static constexpr float kLinkRise = 250;  // a link row is drawn this far above its y
    static constexpr float kLinkStep = 70;
    static constexpr float kLinkX = 200;
    static constexpr int kBluePrice = 100000;
    static constexpr int kPurplePrice = 1000000;
    static constexpr int kSouls = 1000;

    static vorlan::LayoutTable<UINpcTalk> layout();
    void setdata(NpcSprite* npc, int state);
    void cb_task(vorlan::Node* sender);
    void cb_close(vorlan::Node* sender);
    // The townsman who speaks, kept for the dialogue.
    const std::string& speakername() const { return speakername_; }

    vorlan::Label* lb_tex = nullptr;
    vorlan::Node* nd_task = nullptr;
    vorlan::Label* lb_name = nullptr;
    vorlan::Label* lb_money = nullptr;
    vorlan::Label* lb_yueli = nullptr;
    vorlan::Label* lb_exp = nullptr;
    vorlan::Label* lb_menu = nullptr;
    vorlan::Sprite* sp_item1 = nullptr;
    vorlan::Sprite* sp_item2 = nullptr;
    vorlan::Sprite* sp_item3 = nullptr;

    int taskstate() const { return taskstate_; }

  private:
    // Adds one link row at the current height: the link item under its caption.
    vorlan::MenuItem* addlink(vorlan::Node* holder, const std::string& text, vorlan::Color3B color,
                              vorlan::MenuItem::Handler handler, vorlan::Label** caption = nullptr);
    void addservices(int ability);
    void addservice(const std::string& text, std::function<void()> open);
    void addsoulpurchase(const std::string& text, int price, bool blue, const std::string& content,
                         const std::string& title);
    void filltask();

    int taskstate_ = 0;
    std::string speakername_;
    int speakerhead_ = 0;
    float linky_ = kFirstLinkY;
    vorlan::Node* links_ = nullptr;
};
