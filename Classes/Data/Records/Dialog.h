#pragma once
#include <json/json.h>

#include <string>
#include <vector>

// One line of a story talk: its text, the two portraits, the speaker and the key of the line
// that follows. A plain value.
class Dialog {
  public:
    // A portrait number that stands for the leader's own portrait.
    static constexpr int kLeaderPortrait = 999;
    // The text that stands for the player's name.
    static constexpr const char* kHeroMark = "[HERO]";

    // Fills the line from its JSON object, putting in the player's name and the leader's portrait.
    void init(const Json::Value& line);
    // The portrait number of a leader archetype (11001..11006); 0 for any other hero id.
    static int leaderPortrait(int heroId);

    std::string msg;
    // Portrait numbers on the left and right; 0 = none.
    int lid = 0;
    int rid = 0;
    std::string talkname;
    std::string tips;
    // Which side speaks: 0 the left portrait, any other value the right one.
    int dir = 0;
    // The key of the following line; 0 ends the talk.
    int next = 0;
    // gongneng: function names attached to the line, for the showing screen.
    std::vector<std::string> gongneng;
};
