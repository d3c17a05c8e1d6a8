// The layout tour of the crew's screens: every townsman's service, the hero screen with each of its tabs,
// the pet island with its warehouse and evolution, favour with its gift dialogs, the star chart, the town
// choice and the settings, opened over the town as the game opens them, with every list they show at both
// of its ends, at each window size.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <functional>

#include "Classes/Data/Items/HaoganItem.h"
#include "Classes/Data/Pets/PetObj.h"
#include "Classes/UI/Heroes/UIGift.h"
#include "Classes/UI/Heroes/UIHeroState.h"
#include "Classes/UI/Heroes/UIJinjie.h"
#include "Classes/UI/Heroes/UIStar.h"
#include "Classes/UI/Pets/UIPet.h"
#include "Classes/UI/Pets/UIPetCangku.h"
#include "Classes/UI/Town/UITown.h"
#include "Classes/UI/Widgets/UITopHero.h"
#include "engine/base/Notifications.h"
#include "engine/scene/ScrollView.h"
#include "tests/ui/AuditFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

class LayoutAuditCrewTest : public AuditTest {
  protected:
    void SetUp() override {
        AuditTest::SetUp();
        // Half the pets wait in the warehouse.
        while (data->petcangkuvec.size() < data->petvec.size())
            data->petcangku(data->petvec.back().get(), true);
    }

    template <class T>
    T* panel() const {
        for (const auto& child : main->children())
            if (auto* p = dynamic_cast<T*>(child.get())) return p;
        return nullptr;
    }

    // Audits the scene with every list on it at its start, then at its end.
    void auditAtBothEnds(const std::string& screen, Size size) {
        for (bool end : {false, true}) {
            std::vector<ScrollView*> lists;
            collectLists(scene.get(), lists);
            for (ScrollView* list : lists)
                list->setContentOffset(end ? list->minOffset() : list->maxOffset());
            const std::string name = screen + (end ? " lists' end " : " lists' start ") + sizeName(size);
            expectClear(name);
            expectClean(name);
        }
    }
    // The town's icon column stays drawn beside what it opens: nothing opened over the town may hide it.
    void expectClear(const std::string& screen) {
        auto* town = dynamic_cast<UITown*>(main->currentPage());
        // Under a box that takes every touch the town puts its column away.
        if (!town || !town->column()->visibleOnStage()) return;
        const Node& column = *town->column();
        const Vec2 low = column.toWorld({0, 0}),
                   high = column.toWorld({column.contentSize().width, column.contentSize().height});
        // A screen that covers the whole column hides it: nothing is half under it.
        for (Node* panel : opened)
            if (hides(*panel, low, high)) return;
        float reach = 0;
        std::string what;
        for (const AuditItem& item : auditItems()) {
            if (std::none_of(opened.begin(), opened.end(), [&](Node* n) { return descends(item.node, n); }))
                continue;
            const float over = std::min(item.rect.maxX(), high.x) - std::max(item.rect.minX(), low.x);
            const bool meets = item.rect.minY() < high.y && item.rect.maxY() > low.y;
            if (meets && over > reach) reach = over, what = item.what;
        }
        if (reach > 2)
            ADD_FAILURE() << screen << ": " << what << " runs " << std::lround(reach)
                          << " over the town's icon column";
    }
    // Whether a picture of the node or below it covers the whole box from low to high (a dimmer only
    // shades it).
    static bool hides(Node& node, Vec2 low, Vec2 high) {
        if (!node.visible()) return false;
        if (dynamic_cast<Sprite*>(&node) || dynamic_cast<Scale9Sprite*>(&node)) {
            const Vec2 a = node.toWorld({0, 0}),
                       b = node.toWorld({node.contentSize().width, node.contentSize().height});
            constexpr float kSlack = 2;
            if (std::min(a.x, b.x) <= low.x + kSlack && std::max(a.x, b.x) >= high.x - kSlack &&
                std::min(a.y, b.y) <= low.y + kSlack && std::max(a.y, b.y) >= high.y - kSlack)
                return true;
        }
        return std::any_of(node.children().begin(), node.children().end(),
                           [&](const auto& child) { return hides(*child, low, high); });
    }
    static bool descends(const Node* node, const Node* ancestor) {
        for (const Node* n = node; n; n = n->parent())
            if (n == ancestor) return true;
        return false;
    }
    // The panels opened over the town in this tour.
    std::vector<Node*> opened;
    // Taps the shown button of that name.
    void press(std::string_view name) { ASSERT_TRUE(player.tap(name)) << name; }
    // What the hero strip does when a portrait is chosen.
    void choose(ActorObj* hero) {
        main->choseactor = hero;
        Notifications::shared().post("xuanzhongjuese", std::any(hero));
        player.frames(1);
    }

  private:
    static void collectLists(Node* node, std::vector<ScrollView*>& out) {
        if (!node->visible()) return;
        if (auto* list = dynamic_cast<ScrollView*>(node)) out.push_back(list);
        for (const auto& child : node->children()) collectLists(child.get(), out);
    }
};

// A screen and the states it is audited in, each opened the way the game opens i
struct Tour {
    const char* screen;
    std::function<void(const std::function<void(const std::string&)>&)> walk;
};

TEST_F(LayoutAuditCrewTest, EveryCrewScreenAtBothEndsOfItsLists) {
    using Audit = std::function<void(const std::string&)>;
    const Tour tours[] = {
        {"tavern",
         [this](const Audit& audit) {
             main->calljiuguan();
             audit("roster");
             press("mi_qieyaoqing");
             audit("warehouse");
             press("mi_qieshengwang");
             audit("prestige");
         }},
        {"talks",
         [this](const Audit& audit) {
             main->callhuitan();
             audit("");
         }},
        {"gift house",
         [this](const Audit& audit) {
             main->callgiftfenjie();
             audit("");
         }},
        {"advancement",
         [this](const Audit& audit) {
             main->calljinjie();
             for (const char* list : {"mi_juqing", "mi_ziyou", "mi_erjin", "mi_baqi", "mi_xiuluo"}) {
                 press(list);
                 audit(list);
             }
             press("mi_juqing");
             TableViewCell* cell = panel<UIJinjie>()->storyList()->table()->cellAtIndex(0);
             ASSERT_TRUE(cell && !cell->children().empty());
             auto* row = dynamic_cast<UIJinjiecell*>(cell->children()[0].get());
             ASSERT_NE(row, nullptr);
             row->cb_jinjie(nullptr);
             audit("confirmation");
         }},
        {"sea soul",
         [this](const Audit& audit) {
             main->callsea();
             audit("");
         }},
        {"hero screen",
         [this](const Audit& audit) {
             main->callstate();
             player.frames(2);
             UIHeroState* hero = panel<UIHeroState>();
             ASSERT_NE(hero, nullptr);
             const std::pair<const char*, void (UIHeroState::*)()> tabs[] = {
                 {"equipment", &UIHeroState::showstate}, {"fruits", &UIHeroState::showemo},
                 {"treasures", &UIHeroState::showbaowu}, {"elements", &UIHeroState::showyuansu},
                 {"values", &UIHeroState::showvaule},    {"class change", &UIHeroState::showzhuanzhi}};
             for (const auto& [name, show] : tabs) {
                 (hero->*show)();
                 audit(name);
             }
         }},
        {"pet island",
         [this](const Audit& audit) {
             main->callpet();
             player.frames(2);
             audit("");
             press("mi_cangku");
             audit("warehouse");
             auto* island = dynamic_cast<UIPet*>(main->currentPage());
             ASSERT_NE(island, nullptr);
             for (const auto& child : island->children())
                 if (auto* store = dynamic_cast<UIPetCangku*>(child.get())) store->cb_close(nullptr);
             player.frames(1);
             island->refreshstate(data->petvec.front().get());
             audit("details");
             press("mi_jinhua");
             audit("evolution");
         }},
        {"favour",
         [this](const Audit& audit) {
             main->callhaogan();
             player.frames(1);
             UIGift* gift = panel<UIGift>();
             ASSERT_NE(gift, nullptr);
             choose(data->actorvec.back().get());
             audit("");
             HaoganItem* stack = data->haoganvec.front().get();
             gift->choseitem(stack);
             audit("gift's tip");
             player.tapAt({5, 5});
             gift->use(stack);
             audit("give one");
             for (const auto& child : gift->holder()->children())
                 if (auto* dialog = dynamic_cast<CCBLayerBase*>(child.get())) dialog->removeFromParent();
             press("mi_yijian");
             audit("give all");
         }},
        {"star chart",
         [this](const Audit& audit) {
             main->callxingpan();
             audit("main chart");
             press("mi_chart2");
             audit("class chart");
         }},
        {"town choice",
         [this](const Audit& audit) {
             main->callchosetown();
             audit("");
         }},
        {"settings",
         [this](const Audit& audit) {
             main->callsetup();
             audit("");
         }},
    };
    for (Size size : kAuditSizes) {
        atSize(size);
        for (const Tour& tour : tours) {
            openTown(1);
            const std::vector<Node*> before = shownOnMain();
            opened.clear();
            tour.walk([&](const std::string& state) {
                player.frames(2);
                for (const auto& child : main->children())
                    if (std::find(before.begin(), before.end(), child.get()) == before.end() &&
                        child.get() != main->currentPage() &&
                        child.get() != static_cast<Node*>(main->tophero()))
                        opened.push_back(child.get());
                auditAtBothEnds(std::string(tour.screen) + (state.empty() ? "" : " " + state), size);
            });
            closeAllBut(before);
        }
    }
}

}  // namespace
