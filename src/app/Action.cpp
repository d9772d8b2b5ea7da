/*
 * Enters and removes actions in the task manager, skipping both when no manager exists.
 */
#include "app/Action.h"

#include "app/TaskManager.h"

CAction::CAction(int priority) : actionEnabled_(true), actionPriority_(priority) {
  if (CTaskManager* tasks = CTaskManager::Instance()) tasks->Register(priority, this);
}

// The priority must match the one given to Register.
CAction::~CAction() {
  if (CTaskManager* tasks = CTaskManager::Instance()) tasks->Unregister(actionPriority_, this);
}
