// The team menu's question about the transfers: asked from its icon, a yes forgets every transfer and counts as a
// change to save, a no keeps them.
#include <gtest/gtest.h>

#include "game/data/database/database.h"
#include "game/data/database/record_list.h"
#include "game/data/options.h"
#include "game/fe/core/front_end.h"
#include "game/fe/core/message.h"
#include "game/fe/core/message_box.h"
#include "game/fe/objects/widgets.h"
#include "game/screens/setup/match_setup.h"
#include "game/screens/team/team_management.h"
#include "tests/game/screens/team/team_layouts.h"
#include "tests/support/front_end/front_end_fixture.h"

namespace {

constexpr int32_t kTransfersQuestion = 6;

struct TeamMenuAnswers : FrontEndTest {
    void SetUp() override {
        addScreen("tmmenu", teamMenuLayout());
        addScreen("back", layoutBackdrop());
        TMSCR_registermenu();
        FESETUP_reset();
        OPTIONS_setgamemode(GameMode::None);
        KDDB_listclear(KDDB_list(KddbListId::Transfers));
        ASSERT_TRUE(KDDB_listinsert(KDDB_list(KddbListId::Transfers), 7).has_value());
        FE_gotoscreen("back");
        frames(2);
        FE_gotoscreen("tmmenu");
        frames(2);
        ASSERT_EQ(FE_currentscreenname(), "tmmenu");
        menu = &FE_screenat(FE_screencount() - 1);
    }
    void TearDown() override { KDDB_listclear(KDDB_list(KddbListId::Transfers)); }
    void answer(FeAnswer given) {
        FE_sendscreen(menu, FeMsg::Answer, kTransfersQuestion, given);
        frames();
    }
    bool enabled(const char* id) const { return FeWidget(FEOBJ_find(*menu, id)).enabled(); }
    static int transfers() { return KDDB_list(KddbListId::Transfers).count; }

    FEScreen* menu = nullptr;
};

TEST_F(TeamMenuAnswers, TheTransfersIconAsksFirst) {
    EXPECT_TRUE(enabled("RSTA")) << "offered while there are transfers";
    FE_sendscreen(menu, FeMsg::Activated, FEOBJ_find(*menu, "RSTA"));
    frames();
    EXPECT_TRUE(FE_hasoverlay());
    EXPECT_EQ(transfers(), 1) << "forgotten before the answer";
}

TEST_F(TeamMenuAnswers, AYesForgetsTheTransfersAsAChangeToSave) {
    answer(FeAnswer::No);
    EXPECT_EQ(transfers(), 1);
    EXPECT_FALSE(TMSCR_state().changed);

    answer(FeAnswer::Yes);
    EXPECT_EQ(transfers(), 0);
    EXPECT_TRUE(TMSCR_state().changed);
    EXPECT_TRUE(enabled("IC05")) << "the change may be saved";
    EXPECT_FALSE(enabled("RSTA")) << "nothing is left to forget";
}

}  // namespace
