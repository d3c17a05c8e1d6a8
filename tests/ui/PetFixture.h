#pragma once
// The pet screens' tests: the sample campaign with a new game, the pet island as the page it is, and
// helpers to tap an island pet, find the open panels, read the tip and restart from the save.
#include <gtest/gtest.h>

#include <atomic>
#include <string>
#include <vector>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Heroes/MainActorObj.h"
#include "Classes/Data/Pets/PetObj.h"
#include "Classes/UI/Pets/PetNode.h"
#include "Classes/UI/Pets/UIPet.h"
#include "Classes/UI/Pets/UIPetCangku.h"
#include "Classes/UI/Pets/UIPetJinhua.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Widgets/EquipDetil.h"
#include "engine/base/Random.h"
#include "tests/ui/CampaignFixture.h"

namespace vorlan::testing {

class PetTest : public CampaignTest {
  protected:
    static constexpr int kTurtle = 1001;  // a main pet
    static constexpr int kParrot = 1002;  // a fuchong pet: the second slot
    static constexpr int kLeader = 11001;

    void SetUp() override {
        CampaignTest::SetUp();
        startNewGame("pet", kLeader);
        data->secondConfirm = false;
        main->changeLayer(LT_TOWN, 1, true);
        player.frames(2);
    }
    void TearDown() override {
        Random::shared().clearScript();
        CampaignTest::TearDown();
    }

    // The main hero at a level, so that pets may rise.
    void leaderLevel(int level) { data->mainactor->setLv(level); }
    PetObj* newPet(int id) {
        data->pushpet(id);
        return data->petvec.back().get();
    }

    // Opens the island and stands its pets apart in a row, so that a tap on a name finds that pet alone.
    UIPet* openIsland() {
        main->callpet();
        player.frames(2);
        std::vector<PetNode*> pets = islandPets();
        for (std::size_t i = 0; i < pets.size(); ++i)
            pets[i]->setPosition(220 + 120 * static_cast<float>(i % 5), 40 + 120 * static_cast<float>(i / 5));
        return dynamic_cast<UIPet*>(main->currentPage());
    }
    UIPet* island() const { return dynamic_cast<UIPet*>(main->currentPage()); }

    std::vector<PetNode*> islandPets() const {
        std::vector<PetNode*> out;
        if (UIPet* page = island(); page && page->sp_back)
            for (const auto& child : page->sp_back->children())
                if (auto* node = dynamic_cast<PetNode*>(child.get())) out.push_back(node);
        return out;
    }
    PetNode* islandPet(const PetObj* pet) const {
        for (PetNode* node : islandPets())
            if (node->pet == pet) return node;
        return nullptr;
    }
    // Taps the name of the pet's island figure.
    void tapPet(const PetObj* pet) {
        PetNode* node = islandPet(pet);
        ASSERT_NE(node, nullptr);
        Label* name = nullptr;
        for (const auto& child : node->children())
            if (auto* label = dynamic_cast<Label*>(child.get()); label && label != node->lb_eq) name = label;
        ASSERT_NE(name, nullptr);
        player.tapAt(name->toWorld({4, 4}));
    }
    template <class T>
    T* child() const {
        for (Node* root : {static_cast<Node*>(main), main->currentPage()}) {
            if (!root) continue;
            for (const auto& c : root->children())
                if (auto* found = dynamic_cast<T*>(c.get())) return found;
        }
        return nullptr;
    }
    // Every item-detail pop-up on the stage.
    int popups() const {
        int n = 0;
        walk(scene.get(), [&](Node& node) {
            if (dynamic_cast<EquipDetil*>(&node) && node.running()) ++n;
        });
        return n;
    }

    std::string tip() const {
        Node* bar = main->childByTag(MainScene::kTipTag);
        if (!bar) return {};
        for (const auto& c : bar->children())
            if (auto* label = dynamic_cast<Label*>(c.get())) return label->text();
        return {};
    }

    // Leaves the island for the town (the page saves as it goes), then starts the game again from its
    // save: the tables and the save are read anew.
    void restart() {
        main->changeLayer(LT_TOWN, 1, false);
        player.frames(2);
        GameData::resetForTests();
        data = GameData::getIns();
        std::atomic<int> counter{0};
        data->loaddata(counter);
        ASSERT_TRUE(data->load(false));
    }

    template <class F>
    static void walk(Node* n, const F& f) {
        if (!n) return;
        f(*n);
        for (const auto& c : n->children()) walk(c.get(), f);
    }
};

}  // namespace vorlan::testing
