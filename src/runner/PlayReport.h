// The autoplayer's day book: one CSV line per day played, for balance studies (scripts/balance.sh).
//   day,part,money,guild_points,rank,stock_value,units_sold,revenue,rent,contest
// day and part: the day and the last part of it played (0 morning, 1 afternoon, 2 night); money and guild
// points at the end of that day; rank: the shop's guild rank after the day change (1-10 listed, 11-100 by
// the guild's formula); stock value: every unit in stock at its catalogue base price; units sold and revenue:
// over that day's sale scenes; rent: the periodic payment made that day; contest: won or lost when a sales
// contest was judged that day, else empty. The last line is the day on which the game ended.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>

class CGameManager;

namespace runner {

class PlayReport {
 public:
  bool Open(const std::string& path);
  ~PlayReport();

  // Once per frame with the game as it stands: notices the day change and writes the day that ended.
  void Observe(const CGameManager& gm);
  void AddUnitsSold(int units) { units_ += units; }
  void AddRent(int amount) { rent_ += amount; }
  void SetContest(bool won) { contest_ = won ? "won" : "lost"; }
  // Writes the day in progress (the game ended on it).
  void Finish(const CGameManager& gm);
  int DaysWritten() const { return written_; }

 private:
  void Write(const CGameManager& gm, int day, int part, int revenue);

  std::FILE* file_ = nullptr;
  int day_ = -1;
  int part_ = 0;
  int units_ = 0, rent_ = 0;
  std::string contest_;
  int written_ = 0;
};

}  // namespace runner
