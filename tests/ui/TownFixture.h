#pragma once
// The town's screen tests: the real main scene over the built resources with the sample tables loaded
// and a new game started, then the first town page.
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Records/DT_task.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Town/UITown.h"
#include "tests/TestFolder.h"
#include "tests/ui/Player.h"

namespace vorlan::testing {

class TownTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        saves = freshTestFolder("vorlan-town");
        files::setWritableDir(saves.string());
        GameData::resetForTests();
        MainScene::setTimeService("", "");
        scene = MainScene::createScene();
        Director::shared().runWithScene(scene);
        main = MainScene::getIns();
        GameData* data = GameData::getIns();
        std::atomic<int> counter{0};
        data->loaddata(counter);
        data->newgame(11001, "海鸥");
    }
    void TearDown() override {
        UiTest::TearDown();
        GameData::resetForTests();
        std::filesystem::remove_all(saves);
    }
    // Opens a town page and lets it settle.
    UITown* openTown(int number) {
        main->changeLayer(LT_TOWN, number, true);
        player.frames(2);
        return dynamic_cast<UITown*>(main->currentPage());
    }
    // What the tracker asks of a task in the town it continues in: take it, fight it or hand it in.
    static const std::string& trackerLine(const DT_task& task) {
        if (task.taskstate == DT_task::kStateCanHandIn) return task.track_finish;
        if (task.taskstate == DT_task::kStateRunning) return task.track_execute;
        return task.track_accept;
    }
    MainScene* main = nullptr;
    std::filesystem::path saves;
};

}  // namespace vorlan::testing
