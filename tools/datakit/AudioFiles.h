// Sound file containers: 16-bit PCM WAV and MP3 through libmp3lame (constant bit rate, no tag frame), both
// mono. Input samples are floats in -1..1.
#pragma once

#include <cstdint>
#include <vector>

namespace datakit {

constexpr int kSampleRate = 22050;

std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate = kSampleRate);
// Throws std::runtime_error when the encoder fails.
std::vector<uint8_t> EncodeMp3(const std::vector<float>& samples, int sampleRate = kSampleRate, int kbps = 64);

}  // namespace datakit
