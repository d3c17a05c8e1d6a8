#pragma once
// A screen test that starts the game as the program does: its own save folder, the main scene and the
// title page, whose loader thread reads the tables.
#include <chrono>
#include <thread>

#include "Classes/Data/GameData.h"
#include "Classes/UI/Shell/MainScene.h"
#include "tests/ui/Player.h"

namespace vorlan::testing {

class TitleTest : public UiTest {
  protected:
    // Start-up as the program does it, then the title page.
    void launch() {
        GameData::resetForTests();
        MainScene::fitscreen({1024, 660});
        scene = MainScene::createScene();
        Director::shared().runWithScene(scene);
        main = MainScene::getIns();
        main->changeLayer(LT_TITLE, 0, true);
        player.frames(2);
        data = GameData::getIns();
    }
    // The title page loads the tables on its thread: frames and real time pass until it is done.
    void waitOutTheTitle() {
        using namespace std::chrono_literals;
        for (int i = 0; i < 3000 && main->currentType() == LT_TITLE; ++i) {
            player.frames(1);
            std::this_thread::sleep_for(2ms);
        }
    }

    MainScene* main = nullptr;
    GameData* data = nullptr;
};

}  // namespace vorlan::testing
