/*
 * Closes a CSV row when the observed day number changes, using the part remembered from the frame
 * before and the totals added since the last row, which each write resets.
 */
#include "runner/PlayReport.h"

#include "game/GameManager.h"

namespace runner {

bool PlayReport::Open(const std::string& path) {
  file_ = std::fopen(path.c_str(), "w");
  if (!file_) return false;
  std::fputs("day,part,money,guild_points,rank,stock_value,units_sold,revenue,rent,contest\n", file_);
  return true;
}

PlayReport::~PlayReport() {
  if (file_) std::fclose(file_);
}

void PlayReport::Observe(const CGameManager& gm) {
  const int32_t* st = gm.Block().State;
  const int day = st[slot::DayCount];
  if (day_ < 0) day_ = day;
  if (day != day_) {
    // The day change has moved the shop's sales of the day that ended into column 1.
    Write(gm, day_, part_, st[slot::Ranking(0, 1)]);
    day_ = day;
  }
  // Stored after the day check, so an ended day's row keeps its own last part.
  part_ = st[slot::TimeOfDay];
}

void PlayReport::Finish(const CGameManager& gm) {
  if (day_ < 0) return;
  // The day has not changed yet, so its sales are still in column 0; the -1 below makes a repeated
  // call write nothing.
  Write(gm, day_, part_, gm.Block().State[slot::Ranking(0, 0)]);
  day_ = -1;
}

void PlayReport::Write(const CGameManager& gm, int day, int part, int revenue) {
  const int32_t* st = gm.Block().State;
  int64_t stockValue = 0;
  for (int item = 124; item <= 204; ++item) stockValue += int64_t(gm.StockOf(item)) * gm.GetBasePrice(item);
  const int position = st[slot::RankPosition];
  // Positions 0 to 9 become ranks 1 to 10, while 11 stays 11.
  const int rank = position < 10 ? position + 1 : position;
  // Without an open file the day still counts and the totals still reset.
  if (file_) {
    std::fprintf(file_, "%d,%d,%d,%d,%d,%lld,%d,%d,%d,%s\n", day, part, st[slot::Money], st[slot::GuildPoints],
                 rank, static_cast<long long>(stockValue), units_, revenue, rent_, contest_.c_str());
    std::fflush(file_);
  }
  ++written_;
  units_ = rent_ = 0;
  contest_.clear();
}

}  // namespace runner
