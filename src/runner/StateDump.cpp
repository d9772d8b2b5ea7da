/*
 * Turns the game record into INI text and back. A dump starts with the text CSaveData makes from
 * the record and adds a section per state slot, then scene, fade and frame. Loading takes the save
 * sections first and the state sections after them, so a state section has the last word on its
 * slot.
 */
#include "runner/StateDump.h"

#include <cinttypes>
#include <cstdio>

#include "game/GameManager.h"
#include "save/FileStore.h"
#include "save/IniManager.h"
#include "save/SaveData.h"

namespace runner {
namespace {

// The entry has an empty key, the same one StateSections asks AccessText for, which is what lets a
// dump be read back.
void Entry(std::string& out, const std::string& section, const std::string& value) {
  out += "[" + section + "]\r\n=" + value + "\r\n";
}

// The [state<N>] sections of a state file, read through the INI store.
class StateSections : public CIniManager {
 public:
  explicit StateSections(CGameManager& gm) : gm_(gm) {}
  void Serialize(const std::string& fileName, int mode) override {
    if (mode != kRead) return;
    for (int i = 0; i < slot::kStateCount && error.empty(); ++i) {
      const std::string section = "state" + std::to_string(i);
      std::string text;
      // When nothing is read for a slot it keeps its current value, so a state file may set just a
      // few slots.
      if (!AccessText(kRead, fileName, section, "", &text)) continue;
      if (IsFloatSlot(i)) {
        float f;
        if (!ParseDecimalFloat(text, f)) {
          error = "state file: [" + section + "] needs a number, not '" + text + "'";
          return;
        }
        SetSlotFloat(gm_.Block().State, i, f);
      } else {
        int32_t v;
        if (!ParseInt32(text, v)) {
          error = "state file: [" + section + "] needs a whole number, not '" + text + "'";
          return;
        }
        gm_.Slot(i) = v;
      }
    }
  }
  std::string error;

 private:
  CGameManager& gm_;
};

}  // namespace

std::string FormatStateDump(CGameManager& gm, int64_t frames) {
  CSaveData save;
  gm.CopySaveBlock(save.block);
  std::string out = save.SaveText();
  // The longest float in %f takes 47 characters (sign, 39 digits, point, 6 decimals), so 64 bytes
  // are enough.
  char value[64];
  for (int i = 0; i < slot::kStateCount; ++i) {
    if (IsFloatSlot(i)) {
      std::snprintf(value, sizeof value, "%f", static_cast<double>(SlotFloat(gm.Block().State, i)));
    } else {
      std::snprintf(value, sizeof value, "%d", gm.Slot(i));
    }
    Entry(out, "state" + std::to_string(i), value);
  }
  Entry(out, "scene", std::to_string(gm.CurrentSceneId()));
  Entry(out, "fade", std::to_string(gm.GetFadeLevel()));
  std::snprintf(value, sizeof value, "%" PRId64, frames);
  Entry(out, "frame", value);
  return out;
}

bool WriteStateDump(const std::string& path, CGameManager& gm, int64_t frames, std::string& error) {
  if (!filestore::WriteFileAtomically(path, FormatStateDump(gm, frames))) {
    error = "cannot write the state dump '" + path + "'";
    return false;
  }
  return true;
}

// Slots are set as they are parsed: a bad value in [state5] stops the loop with the sections for
// slots 0 to 4 already applied.
bool ApplyStateText(const std::string& text, CGameManager& gm, std::string& error) {
  StateSections sections(gm);
  sections.LoadText(text);
  error = sections.error;
  return error.empty();
}

bool LoadStateFile(const std::string& path, CGameManager& gm, std::string& error) {
  std::string text;
  // Reading comes before StartNewGame, so an unreadable path leaves the running game as it was.
  if (!filestore::ReadFile(path, text)) {
    error = "cannot read the state file '" + path + "'";
    return false;
  }
  gm.StartNewGame();
  CSaveData save;
  save.LoadText(text);
  gm.ReplaceState(save.block);
  gm.ClearPlaySeconds();
  gm.SetNewDay(0);
  return ApplyStateText(text, gm, error);
}

}  // namespace runner
