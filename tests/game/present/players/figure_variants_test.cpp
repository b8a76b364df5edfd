// Which hair and hands each level of detail draws: the finest names a part for each head variant, the next one part
// for each mesh, and the coarsest plain hair and closed hands.
#include <gtest/gtest.h>

#include <string_view>

#include "game/present/pipeline/object.h"
#include "game/present/players/figure_models.h"
#include "tests/game/present/players/figure_fixture.h"

namespace {

// Selects a level's hair and hands, then walks the model's list of parts to see what would be
// drawn. The parts hang from the torso in a fixed order: hair, right hand, left hand, end of list.
// The selection changes the model itself, so it has to come before the walk, and each row starts
// from what the row before it left behind.
class FigureVariants : public FigureTest {
protected:
    void SetUp() override {
        startDisplay(CardType::Direct3D);
        loadFiles();
        loadFigures();
    }
};

// Level 3 is the finest, called third when it is 1; level 0 has no row. Head variants 1, 2 and 3
// add b, n and w to the hair's name at level 3, and variant 0 adds nothing. At level 2 the variant
// no longer counts, so dreadlocks with variant 1 give dread instead of dreadb.
constexpr struct {
    const char* name;
    int level;
    HairMesh hair;
    int headVariant;
    HandKind hands;
    std::string_view hairPart, rightHand, leftHand;
} kVariantCases[] = {
    {"finest: dreadlocks, variant b, open", 3, HairMesh::Dreadlocks, 1, HandKind::Open, "dreadb", "open_right_hand",
     "open_left_hand"},
    {"finest: shaved, variant w, keeper's open", 3, HairMesh::Shaved, 3, HandKind::KeeperOpen, "shavedw",
     "gk_open_right_hand", "gk_open_left_hand"},
    {"finest: hair, variant n, keeper's closed", 3, HairMesh::Short, 2, HandKind::KeeperClosed, "hairn",
     "gk_closed_right_han", "gk_closed_left_hand"},
    {"finest: long, base variant, closed", 3, HairMesh::Long, 0, HandKind::Closed, "long", "closed_right_hand",
     "closed_left_hand"},
    {"second: dreadlocks whatever the variant", 2, HairMesh::Dreadlocks, 1, HandKind::Open, "dread", "open_right_hand",
     "open_left_hand"},
    {"second: long", 2, HairMesh::Long, 3, HandKind::KeeperOpen, "long", "gk_open_right_hand", "gk_open_left_hand"},
    {"second: shaved draws hair", 2, HairMesh::Shaved, 2, HandKind::Closed, "hair", "closed_right_hand",
     "closed_left_hand"},
    {"third: every style is hair, open hands closed", 1, HairMesh::Dreadlocks, 1, HandKind::Open, "hair",
     "closed_right_hand", "closed_left_hand"},
    {"third: keeper's open hands closed", 1, HairMesh::Long, 0, HandKind::KeeperOpen, "hair", "gk_closed_right_han",
     "gk_closed_left_hand"},
};

TEST_F(FigureVariants, EachLevelDrawsItsHairAndHands) {
    for (const auto& c : kVariantCases) {
        SCOPED_TRACE(c.name);
        R3DPLYR_selectvariants(c.level, c.hair, c.headVariant, c.hands);
        const PCOBPart* torso = figureModel(c.level).torso.part;
        // A missing part ends the whole test here, because the next step reads through this
        // pointer.
        ASSERT_NE(torso, nullptr);
        const PCOBPart* hair = torso->next;
        ASSERT_NE(hair, nullptr);
        // Both names go through the same function, so they are compared in the same form.
        EXPECT_EQ(R3DOBJ_basename(hair->name.view()), R3DOBJ_basename(c.hairPart));
        const PCOBPart* right = hair->next;
        ASSERT_NE(right, nullptr);
        EXPECT_EQ(R3DOBJ_basename(right->name.view()), R3DOBJ_basename(c.rightHand));
        const PCOBPart* left = right->next;
        ASSERT_NE(left, nullptr);
        EXPECT_EQ(R3DOBJ_basename(left->name.view()), R3DOBJ_basename(c.leftHand));
        // The left hand must close the list; a part still linked from an earlier row would show up
        // here.
        EXPECT_EQ(left->next, nullptr);
    }
}

}  // namespace
