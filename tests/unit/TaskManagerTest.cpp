/*
 * Checks the order and filtering of the task manager's two lists, actions and draws. A Probe joins
 * both lists when it is constructed and leaves them when it is destroyed. Running a list makes
 * each enabled Probe append its letter to the shared string, lower case for an action and upper
 * case for a draw. The fixture creates the manager before a test builds its Probes and destroys it
 * after those locals are gone.
 */
#include <gtest/gtest.h>

#include <string>

#include "app/Action.h"
#include "app/Draw.h"
#include "app/TaskManager.h"

namespace {

std::string order;

struct Probe : CAction, CDraw {
  Probe(char n, int actionPriority, int drawPriority) : CAction(actionPriority), CDraw(drawPriority), name(n) {}
  void Action() override { order += name; }
  void Draw() override { order += static_cast<char>(name - 'a' + 'A'); }
  char name;
};

class TaskManagerTest : public ::testing::Test {
 protected:
  void SetUp() override {
    CTaskManager::Create();
    order.clear();
  }
  void TearDown() override { CTaskManager::Destroy(); }
};

TEST_F(TaskManagerTest, RunsByPriorityThenRegistrationOrder) {
  Probe c('c', 5, 1), a('a', 1, 9), b('b', 5, 1), d('d', 3, 1);
  // Enabling in the order a, b, c, d must not matter: the draw string below follows the
  // construction order c, a, b, d.
  for (Probe* p : {&a, &b, &c, &d}) p->EnableDraw(true);
  CTaskManager::Instance()->RunActions();
  EXPECT_EQ(order, "adcb");  // equal priorities keep the order in which they registered
  order.clear();
  CTaskManager::Instance()->RunDraws();
  EXPECT_EQ(order, "CBDA");
}

TEST_F(TaskManagerTest, RemovingOneOfTwoEqualPrioritiesKeepsTheOther) {
  Probe first('a', 3, 6);
  first.EnableDraw(true);
  {
    // Leaving this block destroys second, which must unregister its own entries and not those of
    // first.
    Probe second('b', 3, 6);
    second.EnableDraw(true);
    CTaskManager::Instance()->RunActions();
    EXPECT_EQ(order, "ab");
  }
  order.clear();
  CTaskManager::Instance()->RunActions();
  CTaskManager::Instance()->RunDraws();
  EXPECT_EQ(order, "aA");
  EXPECT_EQ(CTaskManager::Instance()->ActionCount(), 1u);
  EXPECT_EQ(CTaskManager::Instance()->DrawCount(), 1u);
}

TEST_F(TaskManagerTest, DrawsStartDisabledAndDisabledEntriesAreSkipped) {
  Probe a('a', 1, 1), b('b', 2, 2);
  b.EnableAction(false);
  CTaskManager::Instance()->RunActions();
  CTaskManager::Instance()->RunDraws();
  EXPECT_EQ(order, "a");  // no draw ran: draws are registered disabled
  a.EnableDraw(true);
  order.clear();
  CTaskManager::Instance()->RunDraws();
  EXPECT_EQ(order, "A");
}

}  // namespace
