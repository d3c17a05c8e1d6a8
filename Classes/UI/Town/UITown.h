#pragma once
// UITown: the town page, the hub of the game. A map wider than the screen scrolls with the player's
// figure, who walks where the map is touched, followed by up to two pets; a walk that ends beside a
// townsman opens his talk panel, one that ends at the exit portal the chapter map. Above the map sit the
// menu column, the menu buttons, the task tracker and the status bar.
#include <json/json.h>

#include <memory>
#include <string>
#include <vector>

#include "Classes/UI/Widgets/Kit.h"
#include "engine/base/Notifications.h"
#include "engine/scene/Scene.h"

class AniSprite;
class NpcSprite;
class PetSprite;
class PlayerSprite;
class UITaskHelp;

class UITown : public vorlan::Layer {
  public:
    // Walk states.
    enum Walk : int { kStanding = 0, kWalkLeft = 3, kWalkRight = 4 };
    static constexpr float kMaxWalkY = 280;    // touches higher up walk to this height
    static constexpr float kTalkReach = 50;    // a walk ending this close to an NPC or the portal arrives
    static constexpr float kWalkSpeed = 500;   // design pixels a second on foot
    static constexpr float kRideSpeed = 700;   // riding
    static constexpr float kColumnLeft = 920;  // the menu column starts here (plus offwidth)
    static constexpr int kZFigure = 9998;
    static constexpr int kZFollower = 9999;

    static vorlan::Ptr<UITown> create(int town);
    ~UITown() override;

    void setplayer();
    void initnpc(int town);
    void readymove();
    void checknpc();
    void refreshshizhuang();
    void refrshtask();
    void update(float dt) override;

    // Where the walk goes (map coordinates); the tracker sets it before readymove.
    vorlan::Vec2 target;
    int walkstate() const { return walkstate_; }
    vorlan::Vec2 direction() const { return direction_; }
    int town() const { return town_; }
    vorlan::Node* map() const { return map_; }
    PlayerSprite* player() const { return player_; }
    AniSprite* portal() const { return portal_; }
    vorlan::TableView* column() const { return column_; }
    vorlan::Sprite* scrollthumb() const { return scrollthumb_; }
    UITaskHelp* taskhelp() const { return taskhelp_; }
    const std::vector<NpcSprite*>& npcs() const { return npcs_; }
    PetSprite* follower(int n) const { return n == 0 ? pet1_ : pet2_; }
    float mapwidth() const { return mapsize_.x; }

  private:
    bool init(int town);
    void readtown();
    void buildcolumn();
    void buildmenu();
    void showcolumnhints();
    void showcolumn();
    bool touchbegan(const vorlan::Touch& touch);
    NpcSprite* npcAt(vorlan::Vec2 point) const;
    vorlan::Vec2 besideOf(const NpcSprite& npc) const;
    bool onPortal(vorlan::Vec2 point) const;
    void arrive(bool mirrored);
    void follow(PetSprite* pet, vorlan::Vec2 leader, float reach, vorlan::Vec2 step, bool mirrored);
    void scrollcamera(vorlan::Vec2 step);

    int walkstate_ = kStanding;
    PetSprite* pet1_ = nullptr;
    PetSprite* pet2_ = nullptr;
    UITaskHelp* taskhelp_ = nullptr;
    std::vector<std::string> iconnames_;
    std::vector<std::function<void()>> icondoors_;
    std::unique_ptr<kit::ListSource> columnsource_;
    vorlan::TableView* column_ = nullptr;
    vorlan::Sprite* scrollthumb_ = nullptr;  // the column's scroll bar
    vorlan::Sprite* scrolltrack_ = nullptr;  // and the groove it runs in
    float columntop_ = 0;                    // the column's offset at its first door and at its last
    float columnend_ = 0;
    vorlan::Node* map_ = nullptr;
    AniSprite* portal_ = nullptr;
    std::vector<NpcSprite*> npcs_;
    Json::Value clickdata_;
    vorlan::Vec2 direction_;
    AniSprite* click_ = nullptr;
    PlayerSprite* player_ = nullptr;
    vorlan::Vec2 mapsize_;
    int town_ = 0;
    vorlan::Observation costume_;
    vorlan::Observation talkover_;
};
