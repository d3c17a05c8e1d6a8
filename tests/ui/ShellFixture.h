#pragma once
// The shell's screen tests: the real main scene on the simulated clock over the built resources, with a
// save folder of each test's own and a fresh game data.
#include <unistd.h>

#include <atomic>
#include <chrono>
#include <filesystem>
#include <fstream>
#include <string>
#include <thread>

#include "Classes/Common/Tips.h"
#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/Data/Records/DT_Actor.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Shell/UICreate.h"
#include "Classes/UI/Shell/UITitle.h"
#include "Classes/UI/Widgets/UITopHero.h"
#include "tests/TestFolder.h"
#include "tests/ui/Player.h"

namespace vorlan::testing {

class ShellTest : public UiTest {
  protected:
    void SetUp() override {
        UiTest::SetUp();
        saves = freshTestFolder("vorlan-shell");
        files::setWritableDir(saves.string());
        GameData::resetForTests();
        MainScene::setTimeService("", "");
        // The leaders' half-length portraits of the new-game page.
        for (int number = 1; number <= UICreate::kLeaders; ++number) {
            renderer.addImage(portrait(number), 400, 500);
        }
        scene = MainScene::createScene();
        Director::shared().runWithScene(scene);
        main = MainScene::getIns();
        // The town belongs to another screen; here it is a plain page that says which town it is.
        main->setPageMaker(LT_TOWN, [this](int town) {
            auto page = Node::create();
            page->setName("town");
            townShown = town;
            return page;
        });
    }

    void TearDown() override {
        UiTest::TearDown();
        GameData::resetForTests();
        std::filesystem::remove_all(saves);
    }

    static std::string portrait(int number) {
        return "icon/npcTalk/npcTalk_half_" + std::to_string(UICreate::portraitof(number)) + ".png";
    }

    // Start-up as the program does it: the fit of the window, then the title page.
    void start(Size windowPixels = {1024, 660}) {
        window(windowPixels);
        MainScene::fitscreen(windowPixels);
        main->changeLayer(LT_TITLE, 0, true);
        player.frames(2);
    }

    // Lets frames pass (and real time, for the loader thread) until the title page is gone or the
    // progress text shows the end.
    void waitForLoading() {
        using namespace std::chrono_literals;
        for (int i = 0; i < 3000 && main->currentType() == LT_TITLE && !player.shows("数据表加载失败"); ++i) {
            player.frames(1);
            std::this_thread::sleep_for(2ms);
        }
    }

    // Touches the title and waits for the page the load leads to.
    void touchTitleAndLoad() {
        player.tapAt({512, 330});
        waitForLoading();
    }

    std::filesystem::path save(const char* name = GameData::kSaveName) const { return saves / name; }
    static std::string slurp(const std::filesystem::path& path) {
        std::ifstream in(path, std::ios::binary);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }

    // A game saved by an earlier run: the tables read on this thread, a new game started and saved.
    void earlierRunSaved(int leader, const std::string& name) {
        GameData* data = GameData::getIns();
        std::atomic<int> counter{0};
        data->loaddata(counter);
        data->newgame(leader, name);
        data->save(true);
        GameData::resetForTests();
    }

    MainScene* main = nullptr;
    std::filesystem::path saves;
    int townShown = -1;
};

}  // namespace vorlan::testing
