// WAV and MP3 writing.
#include "AudioFiles.h"

#include <lame/lame.h>

#include <algorithm>
#include <cmath>
#include <mutex>
#include <stdexcept>

namespace datakit {

namespace {

// Samples are clamped before scaling, so a value outside -1..1 saturates instead of wrapping in
// the cast. The scale is symmetric: 1.0 gives 32767 and -1.0 gives -32767.
std::vector<int16_t> ToPcm(const std::vector<float>& samples) {
  std::vector<int16_t> pcm(samples.size());
  for (size_t i = 0; i < samples.size(); ++i)
    pcm[i] = int16_t(std::lround(std::clamp(samples[i], -1.0f, 1.0f) * 32767.0f));
  return pcm;
}

// Shifting writes the low byte first whatever the host's byte order, as RIFF requires: 0x11223344
// goes out as 44 33 22 11.
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  for (int i = 0; i < 4; ++i) out.push_back(uint8_t(v >> (8 * i)));
}
void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(uint8_t(v));
  out.push_back(uint8_t(v >> 8));
}

}  // namespace

std::vector<uint8_t> EncodeWav(const std::vector<float>& samples, int sampleRate) {
  std::vector<int16_t> pcm = ToPcm(samples);
  uint32_t dataBytes = uint32_t(pcm.size() * 2);
  std::vector<uint8_t> out;
  out.reserve(44 + dataBytes);
  out.insert(out.end(), {'R', 'I', 'F', 'F'});
  // The RIFF size counts what follows this field: 36 more header bytes and the samples. 100
  // samples are 200 data bytes, so 236 is written.
  Put32(out, 36 + dataBytes);
  out.insert(out.end(), {'W', 'A', 'V', 'E', 'f', 'm', 't', ' '});
  Put32(out, 16);
  Put16(out, 1);  // PCM
  Put16(out, 1);  // mono
  Put32(out, uint32_t(sampleRate));
  // Bytes per second: one channel of two bytes a sample, so 22050 Hz gives 44100.
  Put32(out, uint32_t(sampleRate * 2));
  Put16(out, 2);
  Put16(out, 16);
  out.insert(out.end(), {'d', 'a', 't', 'a'});
  Put32(out, dataBytes);
  for (int16_t s : pcm) Put16(out, uint16_t(s));
  return out;
}

std::vector<uint8_t> EncodeMp3(const std::vector<float>& samples, int sampleRate, int kbps) {
  std::vector<int16_t> pcm = ToPcm(samples);
  // The encoder fills shared tables on first use; one encoding at a time keeps that safe.
  static std::mutex mutex;
  std::lock_guard<std::mutex> lock(mutex);
  lame_global_flags* lame = lame_init();
  if (!lame) throw std::runtime_error("lame_init failed");
  lame_set_in_samplerate(lame, sampleRate);
  lame_set_out_samplerate(lame, sampleRate);
  lame_set_num_channels(lame, 1);
  lame_set_mode(lame, MONO);
  lame_set_brate(lame, kbps);
  lame_set_VBR(lame, vbr_off);
  lame_set_quality(lame, 5);
  lame_set_bWriteVbrTag(lame, 0);
  if (lame_init_params(lame) < 0) {
    lame_close(lame);
    throw std::runtime_error("lame_init_params failed");
  }
  // LAME asks for up to 1.25 bytes per sample plus 7200 for one encode call. The further 16384
  // leaves room for the flush, which appends to the same buffer.
  std::vector<uint8_t> out(size_t(1.25 * pcm.size() + 7200 + 16384));
  int n = lame_encode_buffer(lame, pcm.data(), pcm.data(), int(pcm.size()), out.data(), int(out.size()));
  if (n < 0) {
    lame_close(lame);
    throw std::runtime_error("lame_encode_buffer failed");
  }
  // The encoder holds back samples until a frame is full; without the flush the end of the sound
  // would be missing.
  int m = lame_encode_flush(lame, out.data() + n, int(out.size()) - n);
  lame_close(lame);
  if (m < 0) throw std::runtime_error("lame_encode_flush failed");
  out.resize(size_t(n + m));
  return out;
}

}  // namespace datakit
