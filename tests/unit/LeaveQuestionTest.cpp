// The "return to town?" question the wholesaler, the guild and the quest office share: the pointer chooses
// the button under it and nothing when it is over neither (so a click beside the buttons neither leaves nor
// closes), entering a button plays CursorMove, and Yes leaves for the town map.
#include <gtest/gtest.h>

#include <functional>
#include <string>

#include "save/SaveBlock.h"
#include "scenes/KumiaiScene.h"
#include "scenes/QuestScene.h"
#include "scenes/ShopScene.h"
#include "scenes/ui/LeaveQuestion.h"
#include "unit/FrontEndFixture.h"

using namespace slot;
namespace key = platform::key;

namespace {

class LeaveQuestionTest : public front_end_test::FrontEndTest {
 protected:
  // The question of the running scene (one of the three places).
  CLeaveQuestion* Question() {
    if (auto* shop = SceneAs<CShopScene>()) return &shop->Leave();
    if (auto* guild = SceneAs<CKumiaiScene>()) return &guild->Leave();
    if (auto* quest = SceneAs<CQuestScene>()) return &quest->Leave();
    return nullptr;
  }
  // CursorMove plays layered: on its second and third channel while the first is still playing.
  int CursorMoves() const {
    return Count("mci play CursorMove notify") + Count("mci play CursorMove2 notify") +
           Count("mci play CursorMove3 notify");
  }
};

constexpr int kPlaces[3] = {4, 6, 9};  // the wholesaler, the guild, the quest office

}  // namespace

TEST_F(LeaveQuestionTest, APointerOffBothButtonsChoosesNothingSoAClickBesideThemDoesNothing) {
  for (int place : kPlaces) {
    SCOPED_TRACE("scene " + std::to_string(place));
    Start(place, 0);
    Run(80);  // faded in
    ASSERT_NE(Question(), nullptr);
    const int time = gm().Slot(TimeOfDay);
    Pointer(100, 100);
    Run(2);
    Press(key::X);
    Run(3);
    ASSERT_TRUE(Question()->open);
    EXPECT_EQ(Question()->choice, 1);  // the cancel button opens it on No
    // Over Yes: chosen, with the cursor sound; then off both buttons: nothing is chosen.
    const int moves = CursorMoves();
    Pointer(CLeaveQuestion::kYesX + 20, CLeaveQuestion::kAnswerY + 20);
    Run(2);
    EXPECT_EQ(Question()->choice, 0);
    EXPECT_EQ(CursorMoves(), moves + 1);
    Pointer(CLeaveQuestion::kYesX + 20, CLeaveQuestion::kAnswerY + 80);
    Run(2);
    EXPECT_EQ(Question()->choice, -1);
    EXPECT_EQ(CursorMoves(), moves + 1);
    // A click there neither leaves nor closes the question; the part of the day is not used up.
    Click(0);
    Run(80);
    EXPECT_EQ(gm().CurrentSceneId(), place);
    EXPECT_FALSE(gm().ChangeRequested());
    EXPECT_TRUE(Question()->open);
    EXPECT_EQ(gm().Slot(TimeOfDay), time);
    // The right button closes it.
    Click(1);
    Run(4);
    EXPECT_FALSE(Question()->open);
    app_.reset();
  }
}

TEST_F(LeaveQuestionTest, KeysChooseWithTheCursorSoundAndYesLeavesForTheTownMap) {
  for (int place : kPlaces) {
    SCOPED_TRACE("scene " + std::to_string(place));
    Start(place, 0);
    Run(80);
    ASSERT_NE(Question(), nullptr);
    const int time = gm().Slot(TimeOfDay);
    Question()->AskFromRightClick();  // as the right mouse button opens it: nothing chosen
    EXPECT_EQ(Question()->choice, -1);
    const int moves = CursorMoves();
    Press(key::Right);
    Run(3);
    EXPECT_EQ(Question()->choice, 1);
    Press(key::Left);
    Run(3);
    EXPECT_EQ(Question()->choice, 0);
    EXPECT_EQ(CursorMoves(), moves + 2);
    Press(key::Z);
    ASSERT_TRUE(RunUntil([&] { return gm().ChangeRequested(); }, 80));
    EXPECT_EQ(gm().RequestedId(), 3);
    EXPECT_EQ(gm().Slot(TimeOfDay), (time + 1) % 3);
    app_.reset();
  }
}

TEST_F(LeaveQuestionTest, DismissClosesTheQuestionAsTheCancelButtonDoes) {
  Start(9, 0);
  Run(80);
  ASSERT_NE(Question(), nullptr);
  Question()->AskFromCancelKey();
  EXPECT_TRUE(Question()->open);
  EXPECT_EQ(Question()->choice, 1);
  const int cancels = Count("mci play Cancel from 0 notify");
  Question()->Dismiss();
  EXPECT_FALSE(Question()->open);
  EXPECT_EQ(Count("mci play Cancel from 0 notify"), cancels + 1);
  Question()->Dismiss();  // closed already: nothing more
  EXPECT_EQ(Count("mci play Cancel from 0 notify"), cancels + 1);
  Run(80);
  EXPECT_EQ(gm().CurrentSceneId(), 9);
}
