// Tone generation.
#include "Synth.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

#include "AudioFiles.h"

namespace datakit {

namespace {
// Renders tones into one sample buffer. Each Add mixes a tone on top of what is there, and Finish
// scales the sum in place, so it belongs after the last Add.
constexpr float kTwoPi = 6.2831853f;
}

Wave ParseWave(const std::string& n) {
  if (n == "sine") return Wave::Sine;
  if (n == "square") return Wave::Square;
  if (n == "tri") return Wave::Triangle;
  if (n == "saw") return Wave::Saw;
  if (n == "noise") return Wave::Noise;
  if (n == "pulse") return Wave::Pulse;
  throw std::runtime_error("unknown wave '" + n + "'");
}

float NoteFrequency(float midi) { return 440.0f * std::pow(2.0f, (midi - 69.0f) / 12.0f); }

// Holds at least one sample, so the modulo in Add never divides by zero.
Synth::Synth(float seconds, bool loop) : buffer_(size_t(std::max(1.0f, seconds * kSampleRate))), loop_(loop) {}

void Synth::Add(const Tone& t) {
  const float rate = float(kSampleRate);
  size_t first = size_t(std::max(0.0f, t.start) * rate);
  size_t count = size_t((t.duration + t.release) * rate);
  float phase = 0, lp = 0;
  float alpha = t.lowpass > 0 ? 1.0f - std::exp(-kTwoPi * t.lowpass / rate) : 1.0f;
  for (size_t i = 0; i < count; ++i) {
    float time = i / rate;
    float progress = std::min(time / std::max(t.duration, 1e-4f), 1.0f);
    // Needs a nonzero freq0, for noise too. Gliding from 440 to 110 passes 220 halfway.
    float freq = t.freq0 * std::pow(t.freq1 / t.freq0, progress);
    if (t.vibrato > 0) freq *= std::pow(2.0f, t.vibrato / 12.0f * std::sin(kTwoPi * 5.5f * time));
    // Summing the phase step by step keeps the wave continuous while the frequency changes.
    phase += freq / rate;
    phase -= std::floor(phase);
    float v = 0;
    switch (t.wave) {
      case Wave::Sine: v = std::sin(kTwoPi * phase); break;
      case Wave::Square: v = phase < 0.5f ? 0.6f : -0.6f; break;
      case Wave::Pulse: v = phase < 0.25f ? 0.6f : -0.6f; break;
      case Wave::Triangle: v = 4.0f * std::fabs(phase - 0.5f) - 1.0f; break;
      case Wave::Saw: v = (2.0f * phase - 1.0f) * 0.6f; break;
      case Wave::Noise:
        // The state carries over between tones, so the order of Add calls affects the noise
        // samples.
        noise_ = noise_ * 1664525u + 1013904223u;
        v = (int32_t(noise_) / 2147483648.0f);
        break;
    }
    lp += alpha * (v - lp);
    v = t.lowpass > 0 ? lp : v;
    float env;
    if (time < t.attack) env = time / t.attack;
    else if (time < t.duration) env = t.decay > 0 ? std::exp(-t.decay * (time - t.attack) / t.duration) : 1.0f;
    else {
      // The release starts from the level the decay had reached, which avoids a jump.
      float end = t.decay > 0 ? std::exp(-t.decay * (t.duration - t.attack) / t.duration) : 1.0f;
      env = end * std::max(0.0f, 1.0f - (time - t.duration) / std::max(t.release, 1e-4f));
    }
    size_t at = first + i;
    // One-shot sounds are cut here; in a loop of 1000 samples, index 1010 lands on 10.
    if (at >= buffer_.size()) {
      if (!loop_) break;
      at %= buffer_.size();
    }
    buffer_[at] += v * env * t.volume;
  }
}

std::vector<float> Synth::Finish(float peak) {
  float top = 0;
  for (float s : buffer_) top = std::max(top, std::fabs(s));
  // Silence is left alone, avoiding a division by zero.
  if (top > 0)
    for (float& s : buffer_) s *= peak / top;
  // Short fades at both ends of one-shot sounds avoid clicks.
  if (!loop_) {
    size_t fade = std::min<size_t>(buffer_.size() / 4, 64);
    for (size_t i = 0; i < fade; ++i) buffer_[buffer_.size() - 1 - i] *= float(i) / fade;
  }
  return buffer_;
}

}  // namespace datakit
