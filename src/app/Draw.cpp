/*
 * Enters the object in the task manager under its priority and removes it under the same one.
 */
#include "app/Draw.h"

#include "app/TaskManager.h"

CDraw::CDraw(int priority) : drawEnabled_(false), drawPriority_(priority) {
  if (CTaskManager* tasks = CTaskManager::Instance()) tasks->Register(priority, this);
}

CDraw::~CDraw() {
  if (CTaskManager* tasks = CTaskManager::Instance()) tasks->Unregister(drawPriority_, this);
}
