#pragma once
// MainScene: the one layer of the game's one scene. It holds the current page (title, town, copy map,
// pet island, new game, prison tower), switches pages with a history for `back`, owns the hero strip,
// carries the screen geometry of start-up, opens panels above the page and shows the overlays every
// screen uses: tips, message boxes, one-shot effects, story talk and the busy overlay. It also keeps the
// network date that decides the once-a-day reward.
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "engine/base/Color.h"
#include "engine/scene/Scene.h"

class ActorObj;
class NpcSprite;
class UITopHero;

// The page types. Value 5 has no page.
enum LAYERTYPE : int {
    LT_TITLE = 1,   // title page, data 0
    LT_TOWN = 2,    // town page, data: town number
    LT_COPY = 3,    // copy map, data: copy id
    LT_PET = 4,     // pet island, data 0
    LT_CREATE = 6,  // new-game page, data 0
    LT_JIANYU = 7,  // jianyu: the prison tower, data 0
};

// One entry of the page history: the page type and its argument.
struct Pageanddata {
    LAYERTYPE type = LT_TITLE;
    int data = 0;
};

class MainScene : public vorlan::Layer {
  public:
    // Z-orders of what lies on the main scene.
    static constexpr int kZPage = 0;
    static constexpr int kZPanel = 10;
    static constexpr int kZHeroStrip = 11;
    static constexpr int kZDialog = 99;
    static constexpr int kZTalk = 9998;
    static constexpr int kZOverlay = 9999;
    static constexpr int kZLoading = 99999;
    static constexpr int kTipTag = 2947838;
    static constexpr int kLoadingTag = 99987;
    static constexpr float kHeroStripY = 535;

    // Builds a page of one type from its argument. The shell registers the title and new-game pages;
    // every other page is registered by its own screen when that screen exists.
    using PageMaker = std::function<vorlan::Ptr<vorlan::Node>(int data)>;

    // ---- Screen geometry, set once at start-up by fitscreen.
    static inline int offwidth = 0;       // design width beyond 1024 on screens wider than 1024 / 660
    static inline float offscale = 1.0f;  // (offwidth + 1024) / 1024
    // The x of a 1024-wide layout's point n, centred in the visible width: offwidth / 2 (truncated) + n.
    static float offx(float n) { return static_cast<float>(offwidth / 2) + n; }
    // Fits the 1024 x 660 design area to a window of this size in pixels and sets offwidth and offscale.
    static void fitscreen(vorlan::Size window);

    // ---- The device and channel id handed in by the host (setQudao); may come from another thread.
    static void setAUID(const std::string& id);
    static std::string AUID();

    // ---- The one main scene.
    // Makes the scene holding the main scene (once, at start-up) and installs the tip sink of the rules.
    static vorlan::Ptr<vorlan::Scene> createScene();
    static MainScene* getIns();
    MainScene();
    ~MainScene() override;

    // ---- Pages.
    // Replaces the current page by a new one of the type; with push the page is recorded for `back`.
    // A type without a page does nothing.
    void changeLayer(LAYERTYPE type, int data, bool push);
    // Returns to the previous page of the history; -1 keeps that page's stored argument, any other value
    // replaces it. With no page to return to it does nothing.
    void back(int data);
    void setPageMaker(LAYERTYPE type, PageMaker maker);
    LAYERTYPE currentType() const { return currenttype_; }
    vorlan::Node* currentPage() const { return currentpage_; }
    const std::vector<Pageanddata>& history() const { return history_; }
    // Shows or hides the hero strip, creating it the first time.
    void showtophero(bool show);
    UITopHero* tophero() const { return tophero_; }

    // ---- Panels.
    void callsetup();  // the settings panel
    // The formation editor, with the hero strip marking the heroes of the formation it shows.
    void callzhenxing();
    // The chapter map, to choose a copy to go to.
    void showchosebattle();
    void callchosetown();  // the town choice
    // The talk panel of a townsman with his task mark, above the page.
    void shownpctalk(NpcSprite* npc, int state);
    // The pet island and the prison tower: pages pushed on the history.
    void callpet();
    void calljianyu();

    // The hero development and item panels. Each of these openers is defined beside the panel it opens.
    void callstate();        // the hero screen: shows the strip, type 0, then builds the screen
    void callqianghua();     // qianghua: strengthening
    void callxilian();       // xilian: refining and transfer of equipment potentials
    void callbaowuxilian();  // baowu xilian: treasure re-roll
    void callbaoshi();       // baoshi: gem inlay
    void callhaogan();       // haogan: hero favour
    void callgiftfenjie();   // the gift house, where pieces are decomposed
    void callsea();          // the sea soul
    void callzuoqi();        // zuoqi: mounts
    void callshop();
    void calljinjie();   // jinjie: advancement
    void callhuitan();   // huitan: the talks lottery
    void calljiuguan();  // jiuguan: the tavern and roster
    void callxingpan();  // xingpan: the star chart
    void callbag();      // the bag, for using items

    // Saves the game to the main save (or the backup) and tells the player with a red tip when the file
    // could not be written. Answers whether the file on disk now holds the game.
    static bool savegame(bool backup);

    // ---- Overlays.
    // A one-line tip across the screen; a new tip replaces the old one; it leaves after 1.5 s.
    void showtip(const std::string& text, vorlan::Color3B color);
    // Message boxes (an action may be empty: its button only closes): one button (confirm) or two (confirm
    // and cancel, cancel only closes).
    void messagebox(bool one, std::function<void()> sure, const std::string& content,
                    const std::string& title);
    // One button; the action runs on confirm and on close alike.
    void messagebox(std::function<void()> action, const std::string& content, const std::string& title);
    void messagebox(bool one, std::function<void()> sure, std::function<void()> cancel,
                    const std::string& content, const std::string& title);
    // Plays a one-shot key-frame animation in the middle of the screen, above everything.
    void showeff(const std::string& path);
    // Starts a story dialogue; talk id 0 shows nothing. Without an NPC pass -1 and an empty name.
    void showtalk(int talkId, int npcHead, const std::string& npcName);
    // The busy overlay that takes every touch while shown.
    void showloading(bool show);

    // ---- The network clock.
    // Asks the time service once for the date (no host configured: the device clock gives it at once).
    void gettime();
    // The time service's answer, on the main thread.
    void onHttpRequesttime(const vorlan::HttpResponse& response);
    // Turns Unix seconds into the date (local calendar time).
    void timetodate(long long seconds);
    // True once per new day: the date known is later than the stored reward date, which then takes it.
    bool checktime();
    bool dateknown() const { return dateknown_; }
    int year() const { return year_; }
    int month() const { return month_; }
    int day() const { return day_; }
    // Where the time service lives ("host[:port]" or an http address) and its key; empty host: none.
    // Start from the build's settings.
    static void setTimeService(const std::string& host, const std::string& key);

    // The hero last chosen in a hero portrait; null at start.
    ActorObj* choseactor = nullptr;

  private:
    vorlan::Ptr<vorlan::Node> makePage(LAYERTYPE type, int data);

    UITopHero* tophero_ = nullptr;
    LAYERTYPE currenttype_ = LT_TITLE;
    vorlan::Node* currentpage_ = nullptr;
    std::vector<Pageanddata> history_;
    std::map<int, PageMaker> makers_;
    bool dateknown_ = false;
    int year_ = 0, month_ = 0, day_ = 0;
};

// setQudao: the host's call handing in the device and channel id.
void setQudao(const std::string& id);

// showTipDialog: asks the host to show a plain message box outside the game (the town's community
// button). On the desktop, which has no such host, the game's own message box says so in a sentence.
void showTipDialog(const std::string& title, const std::string& text);
