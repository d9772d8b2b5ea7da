// The weather report: the forecast for the next three days as three cards that flip over one after the other,
// with a news strip announcing the market event that begins three days later. Watching it keeps the forecast
// on the town map for three days and uses up one part of the day. The queue itself is game/Forecast.h.
#pragma once

#include <cstdint>
#include <memory>

#include "game/SceneBase.h"
#include "game/SoundChannels.h"
#include "gfx/TextureLoader.h"

class CSprite;

struct WeatherReportState {
  int32_t reportState = 1;  // 1 fading in, 2 showing, 0 fading out
  int32_t reportAlpha = 255;
  int32_t reportFrames = 0;
  int32_t cardFrame[3] = {};  // flip animation 0-8; the face shows from frame 5
  int32_t newsEvent = 0;      // 0-8
};

class CWeatherReportScene : public CScene {
 public:
  explicit CWeatherReportScene(int32_t argument);
  ~CWeatherReportScene() override;

  void LoadScene() override;
  void Action() override;
  void Draw() override;

  const WeatherReportState& State() const { return s_; }

  // The news of the running day (DayCount, Difficulty of the game manager's record).
  static int NewsEvent();
  static int NewsEventOfDay(int day, int32_t difficulty);

  // Sheet cell of card i for its flip frame and weather: column, row.
  static void CardCell(int frame, int weather, int& column, int& row);

 private:
  void Leave();

  WeatherReportState s_;
  CSoundChannels music_;
  std::unique_ptr<CSprite> sprite_;
  TextureRecord background_{}, parts_{}, cards_[3]{};
};
