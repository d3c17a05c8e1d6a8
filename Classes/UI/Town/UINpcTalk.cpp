/*
 * Fills the talk panel from a townsman and a task state, and carries out what the player picks
 * there. setdata() must run first: it stores the speaker, then stacks the service links and, for a
 * nonzero state, the task link through one running height. Service links open a screen and end the
 * talk, while soul purchases leave it open. The task link only reveals the reward section; the
 * task itself moves on in cb_task(), which then has the town refresh either through a dialogue or
 * by posting "talkover" itself.
 */
#include "Classes/UI/Town/UINpcTalk.h"

#include <cstdio>

#include "Classes/Data/GameData.h"
#include "Classes/Data/Records/DT_Actor.h"
#include "Classes/Data/Records/DT_talk.h"
#include "Classes/Data/Records/DT_task.h"
#include "Classes/Data/Records/Dialog.h"
#include "Classes/UI/Shell/MainScene.h"
#include "Classes/UI/Town/NpcSprite.h"
#include "Classes/UI/Widgets/IconItem.h"
#include "Classes/UI/Widgets/Kit.h"

using namespace vorlan;

namespace {
constexpr float kLinkFontSize = 24;
constexpr Vec2 kPortraitAt{-220, -110};
constexpr float kPortraitScale = 0.8f;
constexpr float kIconStartX = 132;
constexpr float kIconY = 156;
constexpr float kIconStep = 120;
constexpr int kZDimmer = -2;  // below the portrait

// A greeting is line "1" of the townsman's talk; a talk without it greets with nothing.
std::string greetingOf(int talkId) {
    // The record lives only for this call, so the text is returned as a copy.
    DT_talk talk;
    talk.init(talkId);
    const Dialog* first = talk.getline(1);
    return first ? first->msg : std::string();
}
}  // namespace

LayoutTable<UINpcTalk> UINpcTalk::layout() {
    return {{"lb_tex", &UINpcTalk::lb_tex},     {"nd_task", &UINpcTalk::nd_task},
            {"lb_name", &UINpcTalk::lb_name},   {"lb_money", &UINpcTalk::lb_money},
            {"lb_yueli", &UINpcTalk::lb_yueli}, {"lb_exp", &UINpcTalk::lb_exp},
            {"lb_menu", &UINpcTalk::lb_menu},   {"sp_item1", &UINpcTalk::sp_item1},
            {"sp_item2", &UINpcTalk::sp_item2}, {"sp_item3", &UINpcTalk::sp_item3},
            {"cb_close", &UINpcTalk::cb_close}, {"cb_task", &UINpcTalk::cb_task}};
}

// A null townsman is allowed: he gives an empty name and zero for portrait, talk and ability, and
// so no service links. State 0 means he has no part in the current task, and the task section
// stays unfilled.
void UINpcTalk::setdata(NpcSprite* npc, int state) {
    speakername_ = npc ? npc->npcName : std::string();
    speakerhead_ = npc ? npc->headid : 0;
    taskstate_ = state;
    kit::makeModal(*this);
    // The town is dimmed behind the talk (and behind the portrait, which stands over its corner), so the
    // page's buttons read as out of reach while the townsman speaks.
    kit::addDimmer(*this, kZDimmer);
    if (lb_tex) lb_tex->setText(greetingOf(npc ? npc->talkid : 0));

    char path[64];
    std::snprintf(path, sizeof path, "icon/npcTalk/npcTalk_half_%d.png", speakerhead_);
    auto portrait = Sprite::create(path);
    portrait->setAnchor({0, 0});
    portrait->setScale(kPortraitScale);
    portrait->setPosition(kPortraitAt);
    addChild(portrait, -1);

    // The height is reset and the holder made before any link is added, since addlink() draws at
    // linky_ and the services hang on links_. The task link comes last and so lands below the
    // services.
    linky_ = kFirstLinkY;
    links_ = addChild(Node::create());
    addservices(npc ? npc->abilityid : 0);
    if (taskstate_ != 0) filltask();
}

// Button and caption are separate children of the holder at the same point, so hiding the returned
// item leaves the caption visible. Each call moves linky_ down by 70: the first row is drawn at
// -50 + 250 = 200, the next at 130, then 60. With the three links of ability 8, the task link
// stands at -10.
MenuItem* UINpcTalk::addlink(Node* holder, const std::string& text, Color3B color, MenuItem::Handler handler,
                             Label** caption) {
    auto item = MenuItem::create("Town/link_normal.png", "Town/link_select.png", {}, std::move(handler));
    auto menu = Menu::create();
    menu->setAnchor({0, 0});
    menu->setPosition(kLinkX, linky_ + kLinkRise);
    MenuItem* shown = menu->addChild(item);
    auto label = Label::create(text, "Arial", kLinkFontSize);
    label->setColor(color);
    label->setPosition(kLinkX, linky_ + kLinkRise);
    holder->addChild(menu);
    Label* added = holder->addChild(label);
    if (caption) *caption = added;
    linky_ -= kLinkStep;
    return shown;
}

void UINpcTalk::addservices(int ability) {
    // The handlers below keep this raw pointer, so the main scene has to outlive the panel.
    MainScene* main = MainScene::getIns();
    if (!main) return;
    switch (ability) {
        case 1:
            addservice("酒馆", [main] { main->calljiuguan(); });
            addservice("会谈", [main] { main->callhuitan(); });
            break;
        case 2:
            addservice("商店", [main] { main->callshop(); });
            break;
        case 3:
            addservice("洗炼", [main] { main->callxilian(); });
            addservice("宝物洗练", [main] { main->callbaowuxilian(); });
            break;
        case 6:
            addservice("礼品屋", [main] { main->callgiftfenjie(); });
            break;
        case 8:
            addservice("进阶", [main] { main->calljinjie(); });
            addsoulpurchase("10W晶铢买1000蓝魂", kBluePrice, true, "花费10W晶铢购买蓝魂", "购买蓝魂");
            addsoulpurchase("100W晶铢买1000紫魂", kPurplePrice, false, "花费100W晶铢购买紫魂", "购买紫魂");
            break;
        case 9:
            addservice("海魂", [main] { main->callsea(); });
            break;
        default:
            break;
    }
}

// A service link opens its screen and ends the talk.
void UINpcTalk::addservice(const std::string& text, std::function<void()> open) {
    // The removal comes last because it may release the panel together with this handler; nothing
    // may use either afterwards.
    addlink(links_, text, colors::kWhite, [this, open = std::move(open)](Node*) {
        open();
        removeFromParent();
    });
}

void UINpcTalk::addsoulpurchase(const std::string& text, int price, bool blue, const std::string& content,
                                const std::string& title) {
    // Only values are captured, not the panel, so the confirmed purchase does not depend on the
    // talk still being open.
    addlink(links_, text, colors::kWhite, [price, blue, content, title](Node*) {
        kit::confirmOrRun(
            [price, blue] {
                GameData* data = GameData::getIns();
                // The balance is checked when the purchase runs, not when the link is touched, as
                // it may change in between. Exactly the price is enough: 100000 buys blue souls
                // and leaves 0, while 99999 shows the tip and changes nothing.
                if (data->getMoney() < price) {
                    if (MainScene* main = MainScene::getIns()) main->showtip("晶铢不足", kit::kRed);
                    return;
                }
                data->addmoney(-price);
                if (blue) {
                    data->addlanhun(kSouls);
                } else {
                    data->addzihun(kSouls);
                }
                // Saved once, after both payment and souls are booked, so that no save holds only
                // one of them.
                MainScene::savegame(false);
            },
            content, title);
    });
}

void UINpcTalk::filltask() {
    GameData* data = GameData::getIns();
    DT_task* task = data->task.get();
    if (!task) return;
    if (lb_name) lb_name->setText(speakername_);
    if (lb_money) lb_money->setText(std::to_string(task->getreward_jingzhu()));
    if (lb_yueli) lb_yueli->setText(std::to_string(task->getreward_yueli()));
    if (lb_exp) lb_exp->setText(std::to_string(task->getreward_jingyan()));

    // The icons share one running x: a hero takes 132 and two items then take 252 and 372; without
    // a hero the items start at 132.
    float x = kIconStartX;
    auto place = [&x, this](const Ptr<Sprite>& icon) {
        icon->setAnchor({0, 0});
        icon->setPosition(x, kIconY);
        if (nd_task) nd_task->addChild(icon);
        x += kIconStep;
    };
    if (task->reward_yingxiong != 0) {
        DT_Actor* hero = data->getActorbyIdx(task->reward_yingxiong);
        place(Sprite::create("icon/" + (hero ? hero->getHeadId() : std::string())));
    }
    for (int item : task->reward_items) place(createItemIcon(data->getitemicon(item)));

    // State 3 can be handed in and state 1 accepted, both in green; other states read as
    // unfinished in red, and for them cb_task() does nothing.
    const bool ready = taskstate_ == 3 || taskstate_ == 1;
    const char* pattern = taskstate_ == 3 ? "%s[可完成]" : taskstate_ == 1 ? "%s[可接受]" : "%s[未完成]";
    char status[256];
    std::snprintf(status, sizeof status, pattern, task->taskName.c_str());
    const Color3B colour = ready ? kit::kGreen : kit::kRed;
    if (lb_menu) {
        lb_menu->setText(status);
        lb_menu->setColor(colour);
    }
    Label* caption = nullptr;
    // The task link hangs on the panel itself, not on links_, so hiding links_ does not cover it.
    // Its handler hides the button through sender and finds the caption by name among the
    // children.
    addlink(
        this, status, colour,
        [this](Node* sender) {
            if (nd_task) nd_task->setVisible(true);
            if (lb_tex) lb_tex->setVisible(false);
            if (sender) sender->setVisible(false);
            if (links_) links_->setVisible(false);
            for (const auto& child : children()) {
                if (auto* l = dynamic_cast<Label*>(child.get()); l && l->name() == "lb_tasklink")
                    l->setVisible(false);
            }
        },
        &caption);
    // The name is set only after addlink() returns, yet in time, since the handler looks for it
    // when the link is touched.
    if (caption) caption->setName("lb_tasklink");
}

void UINpcTalk::cb_task(Node*) {
    GameData* data = GameData::getIns();
    DT_task* task = data->task.get();
    MainScene* main = MainScene::getIns();
    if (!task || !main) return;
    if (taskstate_ == 3) {
        main->showeff("animation/other/finishTask");
        // The talk id is read before jiaofu(), so that it belongs to the task being handed in.
        const int talk = task->finishTalkId;
        main->showtalk(talk, speakerhead_, speakername_);
        task->jiaofu();
        // Without a finish talk no dialogue will end: tell the town now that the task moved on.
        if (talk == 0) Notifications::shared().post("talkover");
        close();
    } else if (taskstate_ == 1) {
        const int talk = task->acceptTalkId;
        if (talk != 0) {
            main->showeff("animation/other/acceptTask");
            main->showtalk(talk, speakerhead_, speakername_);
            task->accept();
        } else {
            // Accepting comes before the post: the town answers "talkover" by reading the task's
            // state to place its marks and set the tracker.
            task->accept();
            Notifications::shared().post("talkover");
        }
        close();
    }
}

void UINpcTalk::cb_close(Node*) {
    close();
}
