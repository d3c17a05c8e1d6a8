// An island pet's name and its in-use tag hang under its feet, one under the other, lifted at the island's
// foot to stay in the window, and a tap on the pet's body opens its details.
#include <gtest/gtest.h>

#include "Classes/UI/Pets/PetNode.h"
#include "Classes/UI/Pets/UIPet.h"
#include "tests/ui/PetFixture.h"

using namespace vorlan;
using namespace vorlan::testing;

namespace {

class PetNameplateTest : public PetTest {
  protected:
    struct Span {
        float low, high;
    };
    static Span worldSpan(Label& label) {
        return {label.toWorld({0, 0}).y, label.toWorld({0, label.contentSize().height}).y};
    }
};

TEST_F(PetNameplateTest, NameAndTagHangUnderThePetAndATapOnItsBodyOpensIt) {
    PetObj* pet = newPet(kTurtle);
    data->eqingpet = pet;
    openIsland();
    PetNode* node = islandPet(pet);
    ASSERT_NE(node, nullptr);
    node->showeq({});
    ASSERT_TRUE(node->lb_eq->visible());
    Label* name = nullptr;
    for (const auto& child : node->children())
        if (auto* label = dynamic_cast<Label*>(child.get()); label && label != node->lb_eq) name = label;
    ASSERT_NE(name, nullptr);
    node->stopAllActions();
    node->setPositionY(120);
    player.frames(1);

    const float feet = node->toWorld({0, 0}).y;
    const Span nameSpan = worldSpan(*name);
    const Span tagSpan = worldSpan(*node->lb_eq);
    // The name's line stays where it always stood; the name hangs from it, clear of the pet above its feet.
    EXPECT_FLOAT_EQ(name->positionY(), 10);
    EXPECT_FLOAT_EQ(node->lb_eq->positionY(), 28);
    EXPECT_LE(nameSpan.high, feet + 10 + 0.01f);
    // The tag hangs under the name, the two never overlapping.
    EXPECT_LT(tagSpan.high, nameSpan.low);
    for (Label* label : {name, node->lb_eq}) {
        const float middle =
            (label->toWorld({0, 0}).x + label->toWorld({label->contentSize().width, 0}).x) / 2;
        EXPECT_NEAR(middle, node->toWorld({0, 0}).x, 0.5f) << label->text();
    }

    // At the island's foot, the name and the tag are lifted, still one under the other, to stay whole
    // in the window.
    node->setPositionY(0);
    player.frames(1);
    const Span lowName = worldSpan(*name), lowTag = worldSpan(*node->lb_eq);
    EXPECT_GE(lowTag.low, 4);
    EXPECT_LT(lowTag.high, lowName.low);
    EXPECT_FLOAT_EQ(name->positionY(), 10);

    // A tap on the pet's body, above its feet, opens its details.
    node->setPositionY(120);
    player.frames(1);
    player.tapAt(node->toWorld({0, 30}));
    EXPECT_EQ(island()->curpet, pet);
}

}  // namespace
