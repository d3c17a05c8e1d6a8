/*
 * Plays a scripted talk as a chain of lines: curline_ holds the number of the line to show next,
 * and each line names its successor, with 0 for none. setdata shows the first line itself, and
 * later ones come from the modal listener calling nextalk. Every way of finishing goes through
 * end, whose over_ flag keeps the notification single and stops further lines.
 */
#include "Classes/UI/Widgets/TalkNormal.h"

#include "Classes/UI/Widgets/Kit.h"
#include "engine/base/Notifications.h"

using namespace vorlan;

LayoutTable<TalkNormal> TalkNormal::layout() {
    return {
        {"sp_back", &TalkNormal::sp_back},
        {"lb_right", &TalkNormal::lb_right},
        {"lb_left", &TalkNormal::lb_left},
        {"lb_tex", &TalkNormal::lb_tex},
    };
}

std::string TalkNormal::portraitPath(int number) {
    return "icon/npcTalk/npcTalk_half_" + std::to_string(number) + ".png";
}

void TalkNormal::setdata(int talkId, int npcHead, const std::string& npcName) {
    script_.init(talkId);
    npchead_ = npcHead;
    npcname_ = npcName;
    auto holder = Node::create();
    // The portraits stand at the holder's origin; the holder lifts them so that their heads and
    // shoulders rise above the box.
    holder->setPositionY(kPortraitY);
    // The holder must exist before nextalk, which empties it and adds portraits to it.
    holder_ = addChild(holder, -1);
    nextalk(false);
    // The first line was missing and the talk has already ended, so no touch listener is added.
    if (over_) return;
    kit::makeModal(*this, [this] { nextalk(true); });
}

void TalkNormal::onEnter() {
    // A talk that could not even show its first line leaves at once.
    if (over_) nextFrame([this] { close(); });
}

void TalkNormal::end() {
    if (!over_) {
        // Set before posting, so a receiver that calls back into nextalk or end cannot announce
        // the end twice.
        over_ = true;
        Notifications::shared().post(kTalkOver, {});
    }
    setVisible(false);
    close();
}

Sprite* TalkNormal::addPortrait(int number) {
    if (number == 0) return nullptr;
    auto portrait = Sprite::create(portraitPath(number));
    if (!portrait->hasPicture()) return nullptr;
    portrait->setScale(kPortraitScale);
    return holder_->addChild(portrait);
}

void TalkNormal::nextalk(bool bytouch) {
    if (over_) return;
    // Reached when the line on show has no successor, as on the first touch of a one-line talk.
    if (curline_ == 0 && bytouch) return end();
    // Portraits are rebuilt for each line, so the grey of a former listener does not carry over.
    holder_->removeAllChildren();
    const Dialog* line = script_.getline(curline_);
    if (!line) return end();

    Sprite* left = addPortrait(line->lid);
    if (left) left->setAnchor({0, 0});
    Sprite* right = addPortrait(line->rid);
    if (right) {
        right->setAnchor({1, 0});
        right->setFlipX(true);
        right->setPositionX(kRightPortraitX);
    }
    if (lb_tex) lb_tex->setText(line->msg);

    const bool leftSpeaks = line->dir == 0;
    if (leftSpeaks) {
        // An empty name leaves the left label's text as it was, whereas the right label is always
        // overwritten.
        if (lb_left && !line->talkname.empty()) lb_left->setText(line->talkname);
    } else if (lb_right) {
        lb_right->setText(line->talkname);
    }
    if (lb_left) lb_left->setVisible(leftSpeaks);
    if (lb_right) lb_right->setVisible(!leftSpeaks);
    // The silent side may have no portrait, hence the null check.
    if (Sprite* listener = leftSpeaks ? right : left) listener->setColor(kit::kGrey);
    if (sp_back) sp_back->setFlipX(leftSpeaks);

    curline_ = line->next;
    if (curline_ == 0 && bytouch) end();
}
