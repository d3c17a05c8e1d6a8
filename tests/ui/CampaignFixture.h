#pragma once
// A screen test on the sample campaign: its own save folder, all tables loaded, a new game started
// with the given leader, and the main scene running at 1024 × 660.
#include <gtest/gtest.h>
#include <unistd.h>

#include <atomic>
#include <filesystem>
#include <string>

#include "Classes/Data/GameData.h"
#include "Classes/UI/Shell/MainScene.h"
#include "engine/base/Files.h"
#include "tests/TestFolder.h"
#include "tests/ui/Player.h"

namespace vorlan::testing {

class CampaignTest : public UiTest {
  protected:
    // Starts the game; `folder` names the test's save folder, and the new game's own save is removed,
    // since it is not what these tests look for.
    void startNewGame(const std::string& folder, int leader) {
        saves = freshTestFolder(folder);
        files::setWritableDir(saves.string());
        GameData::resetForTests();
        data = GameData::getIns();
        std::atomic<int> counter{0};
        data->loaddata(counter);
        ASSERT_TRUE(data->failedtables().empty());
        data->newgame(leader, "潮生");
        std::filesystem::remove(saves / GameData::kSaveName);
        window({1024, 660});
        MainScene::fitscreen({1024, 660});
        scene = MainScene::createScene();
        Director::shared().runWithScene(scene);
        main = MainScene::getIns();
    }
    void TearDown() override {
        UiTest::TearDown();
        std::filesystem::remove_all(saves);
    }

    std::filesystem::path saves;
    GameData* data = nullptr;
    MainScene* main = nullptr;
};

}  // namespace vorlan::testing
