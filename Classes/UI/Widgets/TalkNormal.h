#pragma once
#include <string>

#include "Classes/Data/Records/DT_talk.h"
#include "Classes/UI/Widgets/CCBLayerBase.h"

// TalkNormal: the story dialogue box. It plays one talk of the talk table line by line: the text, up to two
// half-length portraits and the speaker's name on the speaking side. Each touch shows the next line; at
// the end it posts "talkover" and closes. A line that is missing ends the talk the same way, and a
// portrait whose picture is missing is left out.
class TalkNormal : public CCBLayerBase {
  public:
    // The notification posted once when the talk ends (no object).
    static constexpr const char* kTalkOver = "talkover";
    // The right portrait's x inside the box.
    static constexpr float kRightPortraitX = 960;
    static constexpr float kPortraitScale = 0.8f;
    // The figures stand behind the box with their heads and shoulders above it: the portrait holder's y.
    static constexpr float kPortraitY = 142;

    static vorlan::LayoutTable<TalkNormal> layout();
    void onEnter() override;

    // Loads the talk, keeps the NPC's portrait number and name, shows the first line and starts taking
    // every touch.
    void setdata(int talkId, int npcHead, const std::string& npcName);
    // nextalk: shows the next line; with bytouch, the end of the talk posts "talkover" and closes the box.
    void nextalk(bool bytouch);
    // The portrait picture of a number.
    static std::string portraitPath(int number);

    vorlan::Sprite* sp_back = nullptr;  // the text box, flipped to point at the speaker
    vorlan::Label* lb_right = nullptr;  // the speaker's name on the right
    vorlan::Label* lb_left = nullptr;   // the speaker's name on the left
    vorlan::Label* lb_tex = nullptr;    // the line's text

  private:
    // Posts "talkover" (once) and closes the box.
    void end();
    // The portrait of a number in the holder, or null when the line has none or its picture is missing.
    vorlan::Sprite* addPortrait(int number);

    int npchead_ = -1;
    std::string npcname_;
    int curline_ = 1;
    vorlan::Node* holder_ = nullptr;
    DT_talk script_;
    bool over_ = false;
};
