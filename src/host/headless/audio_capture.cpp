#include "host/headless/audio_capture.h"

#include <vector>

namespace {

constexpr uint16_t kChannels = 2, kBits = 16;
constexpr uint32_t kHeaderBytes = 44;
// A RIFF file's lengths are 32-bit: a capture stops growing before they would overflow.
constexpr uint64_t kMaxDataBytes = 0xFFFFFFFFull - kHeaderBytes;

void Put16(std::vector<uint8_t>& out, uint16_t v) {
  out.push_back(static_cast<uint8_t>(v));
  out.push_back(static_cast<uint8_t>(v >> 8));
}
void Put32(std::vector<uint8_t>& out, uint32_t v) {
  Put16(out, static_cast<uint16_t>(v));
  Put16(out, static_cast<uint16_t>(v >> 16));
}
void PutTag(std::vector<uint8_t>& out, const char* tag) { out.insert(out.end(), tag, tag + 4); }

}  // namespace

AudioCapture::AudioCapture(const std::string& path) : file_(std::fopen(path.c_str(), "wb")) {
  if (file_) WriteHeader(0);
}

AudioCapture::~AudioCapture() { Finish(); }

void AudioCapture::WriteHeader(uint32_t dataBytes) {
  std::vector<uint8_t> h;
  PutTag(h, "RIFF");
  Put32(h, kHeaderBytes - 8 + dataBytes);
  PutTag(h, "WAVE");
  PutTag(h, "fmt ");
  Put32(h, 16);
  Put16(h, 1);
  Put16(h, kChannels);
  Put32(h, AudioLine::kRate);
  Put32(h, AudioLine::kRate * kChannels * kBits / 8);
  Put16(h, kChannels * kBits / 8);
  Put16(h, kBits);
  PutTag(h, "data");
  Put32(h, dataBytes);
  if (std::fwrite(h.data(), 1, h.size(), file_) != h.size()) failed_ = true;
}

void AudioCapture::Frames(const int16_t* leftRight, size_t frames) {
  if (!file_ || failed_) return;
  size_t bytes = frames * kChannels * sizeof(int16_t);
  if (dataBytes_ + bytes > kMaxDataBytes) return;
  std::vector<uint8_t> out;
  out.reserve(bytes);
  for (size_t i = 0; i < frames * kChannels; ++i) Put16(out, static_cast<uint16_t>(leftRight[i]));
  if (std::fwrite(out.data(), 1, out.size(), file_) != out.size()) failed_ = true;
  dataBytes_ += bytes;
}

bool AudioCapture::Finish() {
  if (!file_) return false;
  if (std::fseek(file_, 0, SEEK_SET) != 0) failed_ = true;
  else WriteHeader(static_cast<uint32_t>(dataBytes_));
  if (std::fclose(file_) != 0) failed_ = true;
  file_ = nullptr;
  return !failed_;
}
