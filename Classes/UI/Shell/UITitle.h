#pragma once
#include <atomic>
#include <thread>

#include "Classes/UI/Widgets/CCBLayerBase.h"
#include "engine/scene/Scene.h"

// UITitle: the title page, the first page of every run. It shows the harbour, a pulsing start prompt and
// the version, starts the title music and asks the network clock for the date. The first touch starts
// the loader thread, which reads the data tables while the page shows the progress; then the page loads
// the save (or its backup) and opens the town, or opens the new-game page when no save loads.
class UITitle : public CCBLayerBase {
  public:
    // The tables the loader reads; the counter reaches this once they are all in.
    static constexpr int kTables = 43;

    UITitle();
    // Waits for the loader thread: the game data it writes outlives this page.
    ~UITitle() override;

    static vorlan::LayoutTable<UITitle> layout();
    void onEnter() override;
    void update(float dt) override;

    // The progress text for a count of loaded tables ("数据加载中%d%%").
    static std::string progresstext(int count);
    // The loader thread's body: reads the tables, raising the counter after each.
    static void th_run(std::atomic<int>* counter);

    vorlan::Label* lb_vision = nullptr;  // the version
    vorlan::Sprite* sp_start = nullptr;  // the start prompt
    vorlan::Sprite* sp_back = nullptr;   // the full-width background
    vorlan::Node* nd_title = nullptr;    // the game's name, centred with the prompt

  private:
    bool onfirsttouch();
    // Every table is in: load a save, or start a new game.
    void finishloading();
    bool showfailedtables();

    vorlan::Label* progress_ = nullptr;
    vorlan::TouchListener* listener_ = nullptr;
    std::thread loader_;
    std::atomic<int> loadcount_{0};
    int shown_ = 0;
};
