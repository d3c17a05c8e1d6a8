#pragma once
// The layout tours: the sample campaign with a well-stocked game (one of every item, every hero, pets,
// the story far along), opened at each window size the game is played at, and a check that hands the
// running scene to the layout audit and fails with every fault it names (tips aside: they pass over
// any screen for a moment).
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <string>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Town/UITown.h"
#include "tests/ui/CampaignFixture.h"
#include "tests/ui/LayoutAudit.h"

namespace vorlan::testing {

// The window sizes every screen is audited at: the narrowest the game fits, and two wide ones.
inline constexpr std::array kAuditSizes{Size{1024, 660}, Size{1280, 720}, Size{1366, 768}};

inline std::string sizeName(Size s) {
    return std::to_string(static_cast<int>(s.width)) + "x" + std::to_string(static_cast<int>(s.height));
}

class AuditTest : public CampaignTest {
  protected:
    static constexpr int kLeader = 11001;

    void SetUp() override {
        CampaignTest::SetUp();
        auditCount() = {};
        startNewGame("vorlan-audit", kLeader);
        data->secondConfirm = false;
        stock();
    }

    // One of every item of every kind, every hero, a few pets, and the story and the leader far along.
    void stock() {
        for (const Json::Value* table :
             {&data->equipdata, &data->gemdata, &data->baowudata, &data->yuansudata, &data->shizhuangdata,
              &data->emgsdata, &data->itemusedata, &data->haoganitemdata, &data->zhuangshidata,
              &data->zuoqidata}) {
            for (const auto& key : table->getMemberNames()) data->gainitem(std::atoi(key.c_str()), 1);
        }
        for (const auto& key : data->actordata.getMemberNames()) {
            const int id = std::atoi(key.c_str());
            if (id / 1000 != kLeader / 1000) data->pushactor(id);
        }
        while (data->actorvec.size() < GameData::kRosterMax && !data->actorcangkuvec.empty())
            data->actorcangku(data->actorcangkuvec.front().get(), false);
        for (const auto& key : data->petdata.getMemberNames()) data->pushpet(std::atoi(key.c_str()));
        data->mainactor->setLv(60);
        data->zhangjiejindu = 3;
    }

    // Sizes the window; pages opened after it are laid out for it.
    void atSize(Size pixels) {
        window(pixels);
        MainScene::fitscreen(pixels);
        player.frames(2);
    }

    // Opens the town of that number as the current page.
    UITown* openTown(int number) {
        main->changeLayer(LT_TOWN, number, true);
        player.frames(2);
        return dynamic_cast<UITown*>(main->currentPage());
    }
    // What stands on the main scene now, to close what is opened after it.
    std::vector<Node*> shownOnMain() const {
        std::vector<Node*> out;
        for (const auto& child : main->children()) out.push_back(child.get());
        return out;
    }
    // Takes away every panel that was opened over the page since `before` was taken, and the hero strip.
    void closeAllBut(const std::vector<Node*>& before) {
        std::vector<Node*> added;
        for (const auto& child : main->children())
            if (std::find(before.begin(), before.end(), child.get()) == before.end() &&
                child.get() != main->currentPage())
                added.push_back(child.get());
        for (Node* n : added) n->removeFromParent();
        main->showtophero(false);
        player.frames(1);
    }

    // Fails with each fault the audit finds on the running scene (or, with `only`, in that subtree).
    void expectClean(const std::string& screen, const Node* only = nullptr,
                     std::span<const Node* const> figures = {}) {
        player.frames(1);
        // A tip comes and goes over whatever is there; the tips have a tour of their own.
        main->removeChildByTag(MainScene::kTipTag);
        for (const std::string& fault : auditLayout(screen, only, keptOverlaps(), figures))
            ADD_FAILURE() << fault;
    }

    // Says how much the tour audited: screens (one state at one size each) and the things judged on them.
    void TearDown() override {
        AuditCount& count = auditCount();
        std::printf("layout audit: %d screens, %d things judged\n", count.screens, count.items);
        count = {};
        CampaignTest::TearDown();
    }

    NarrowFitOnExit narrowFit;
};

}  // namespace vorlan::testing
