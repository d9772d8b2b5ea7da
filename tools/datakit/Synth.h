// The data kit's synthesizer: tones with a simple envelope, filtered noise, and a loop renderer that folds
// note tails past the loop end back onto its start so music restarts without a click.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

namespace datakit {

enum class Wave { Sine, Square, Triangle, Saw, Noise, Pulse };
Wave ParseWave(const std::string& name);

struct Tone {
  Wave wave = Wave::Sine;
  float freq0 = 440, freq1 = 440;  // glides exponentially from freq0 to freq1
  float start = 0, duration = 0.1f;  // seconds
  float volume = 0.5f;
  float attack = 0.005f;
  float decay = 3.0f;       // envelope shape: higher falls faster; 0 holds until the release
  float release = 0.02f;
  float lowpass = 0;        // Hz, 0 = none
  float vibrato = 0;        // depth in semitones, at 5.5 Hz
};

class Synth {
 public:
  explicit Synth(float seconds, bool loop = false);
  // Adds a tone; in loop mode the part beyond the end wraps to the start.
  void Add(const Tone& t);
  // Scales so the loudest sample is peak; returns the samples.
  std::vector<float> Finish(float peak = 0.85f);
  size_t Length() const { return buffer_.size(); }

 private:
  std::vector<float> buffer_;
  bool loop_;
  uint32_t noise_ = 0x12345678u;
};

// Frequency of a MIDI note number (69 = A 440).
float NoteFrequency(float midi);

}  // namespace datakit
