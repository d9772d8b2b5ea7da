/*
 * Decides which story a scene argument plays, which flags change around it and which scene
 * follows. SelectStory takes the pool from the argument and hands over to SelectA, SelectB or
 * SelectC, which read the flags without writing them. MarkSelection must run after it, because it
 * writes flags the pools branch on. EffectsOfStory and ExitForStory only return descriptions,
 * which the caller has to carry out.
 */
#include "story/StoryRules.h"

#include "app/Random.h"

namespace story {
namespace {

// Only the value 1 counts as played, while Set takes any nonzero value. Both read one array, so
// having played story 2 also satisfies Set(flags, 2), which 103, 112 and 115 ask for.
bool Played(const int32_t* flags, int story) { return flags[story] == 1; }
bool Set(const int32_t* flags, int n) { return flags[n] != 0; }

// An A story of the random part of the pool: not played and its own condition holds.
bool EligibleA(const int32_t* flags, int story, int day) {
  if (Played(flags, story)) return false;
  switch (story) {
    case 110:
      return Set(flags, 4);
    case 111:
      return day >= 20 && day <= 60;
    case 112:
    case 115:
      return Set(flags, 2);
    case 116:
      return Set(flags, 210) && day >= 50;
    case 117:
      return Set(flags, 213) && day >= 40;
    case 118:
      return Set(flags, 211) && day >= 60;
    case 119:
      return Set(flags, 208) && day >= 20;
    case 120:
      return Set(flags, 214) && day >= 70;
    default:
      return true;  // 105-109, 113, 114
  }
}

int SelectA(const int32_t* flags, int day) {
  if (!Played(flags, 100)) return 100;
  if (Set(flags, 6) && !Played(flags, 101)) return 101;
  if (!Set(flags, 6) && !Played(flags, 102)) return 102;
  if (Set(flags, 2) && !Played(flags, 103) && !Set(flags, 216)) return 103;
  if (Set(flags, 1) && !Played(flags, 104)) return 104;

  int story = 199;
  bool anyOpen = false;
  for (int s = 105; s <= 109; ++s) anyOpen = anyOpen || !Played(flags, s);
  // The pool closes with 105-109: once those five are played, 199 comes back even if one of
  // 110-120 is still eligible.
  if (!anyOpen) return story;
  // One of 105-109 is open here and they carry no condition, so this finds a story, the fallback
  // if the draws below miss.
  for (int s = 105; s <= 120; ++s) {
    if (EligibleA(flags, s, day)) {
      story = s;
      break;
    }
  }
  for (int i = 0; i < 20; ++i) {
    int candidate = 105 + static_cast<int>(Random() % 16);
    if (EligibleA(flags, candidate, day)) {
      story = candidate;
      break;
    }
  }
  return story;
}

int SelectC(const int32_t* flags) {
  // MarkSelection sets 218 after a C selection, so another one before the flag is cleared gets
  // 184.
  if (Set(flags, 218)) return 184;
  if (!Played(flags, 181)) return 181;
  if (!Played(flags, 182)) return 182;
  return 183;
}

int SelectB(const int32_t* flags) {
  if (Set(flags, 220)) {
    int story = -1;
    for (int s = 152; s <= 161; ++s) {
      if (!Played(flags, s)) {
        story = s;
        break;
      }
    }
    if (story < 0) return 198;
    // Ten draws that all hit played stories leave the lowest unplayed one from above.
    for (int i = 0; i < 10; ++i) {
      int candidate = 152 + static_cast<int>(Random() % 10);
      if (!Played(flags, candidate)) {
        story = candidate;
        break;
      }
    }
    return story;
  }
  // MarkSelection answers this branch by setting 220, so the next B selection draws from 152-161.
  if (Set(flags, 219)) return Played(flags, 163) ? 162 : 151;
  return Played(flags, 163) ? 164 : 163;
}

int PoolOf(int32_t argument) { return (argument >> 8) & 0xFF; }

}  // namespace

int SelectStory(int32_t argument, const int32_t* flags, int dayCount) {
  switch (PoolOf(argument)) {
    case kPoolA:
      return SelectA(flags, dayCount);
    case kPoolC:
      return SelectC(flags);
    case kPoolB:
      return SelectB(flags);
    default:
      return argument & 0xFF;
  }
}

void MarkSelection(int32_t argument, int story, int32_t* flags) {
  const int pool = PoolOf(argument);
  if (pool == kPoolC) flags[218] = 1;  // the day change clears it again
  // The B pool's second branch (flag 220 clear, 219 set: story 151 or 162) opens the B series.
  if (pool == kPoolB && !flags[220] && flags[219]) flags[220] = 1;
  if (story >= 0 && story < kFlagCount) flags[story] = 1;
}

PageEffects EffectsOfStory(int story) {
  PageEffects e;
  switch (story) {
    case 1:
    case 5:
    case 21:
    case 30:
      e.contestStart = true;
      break;
    case 6:
    case 41:
      e.setFlags[0] = 219;
      break;
    case 10:
      e.setFlags[0] = 205;
      break;
    case 23:
      e.setFlags[0] = 204;
      break;
    case 26:
      e.setFlags[0] = 231;
      e.contestStart = true;
      break;
    case 32:
      e.setFlags[0] = 203;
      break;
    case 38:
    case 39:
      e.setFlags[0] = 217;
      e.clearFlag = 200;
      break;
    default:
      // Stories 152-161 map to flags 206-215. Story 154, for example, sets 208, which EligibleA
      // needs for 119.
      if (story >= 152 && story <= 161) e.setFlags[0] = 54 + story;
      break;
  }
  return e;
}

StoryExit ExitForStory(int story) {
  auto to = [](int scene, int32_t arg, ExitExtra extra = ExitExtra::None) {
    return StoryExit{scene, arg, extra};
  };
  switch (story) {
    case 0:
      return to(5, 1);
    case 1:
      return to(11, 1);
    case 2:
      return to(3, 3);
    case 3:
    case 22:
    case 27:
    case 31:
    case 33:
      return to(10, 0);
    case 6:
    case 7:
    case 68:
    case 69:
    case 70:
      return to(6, 0);
    case 8:
      return to(11, 0);
    case 9:
      return to(11, 2);
    case 13:
      return to(11, 3);
    case 20:
      return to(11, 4);
    case 25:
      return to(11, 5);
    case 28:
      return to(11, 6);
    case 29:
      return to(16, 2, ExitExtra::RaiseClearLevel);
    case 34:
      return to(16, 1, ExitExtra::RaiseClearLevel);
    case 35:
      return to(15, 0);
    case 36:
      return to(16, 3, ExitExtra::RaiseClearLevel);
    case 40:
      return to(15, 1);
    case 182:
    case 183:
      return to(13, 0);
    default:
      break;
  }
  // 181 and 184 end up here and move the time slot on; 68-70, 182 and 183 were caught above and do
  // not.
  if (story < 51) return to(3, 0);
  return to(3, 0, ExitExtra::NextTimeSlot);
}

}  // namespace story
