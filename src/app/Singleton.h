// Program-wide singletons: created once in the start-up order, reached through Instance(), destroyed in the
// shutdown order. Create() does nothing when the object already exists.
#pragma once

#include <utility>

template <class T>
class Singleton {
 public:
  template <class... Args>
  static T* Create(Args&&... args) {
    if (!Slot()) Slot() = new T(std::forward<Args>(args)...);
    return Slot();
  }
  static void Destroy() {
    T* p = Slot();
    Slot() = nullptr;
    delete p;
  }
  static T* Instance() { return Slot(); }

 private:
  static T*& Slot() {
    static T* instance = nullptr;
    return instance;
  }
};
