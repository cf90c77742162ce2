#include "platform/qt/qtaudio.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <vector>

namespace kv::qt {

namespace {

constexpr int kChannels = 2;
constexpr int kBytesPerFrame = kChannels * static_cast<int>(sizeof(std::int16_t));

// The synthesiser as a device the sink reads from: it always has sound, silence included.
class SynthSource final : public QIODevice {
 public:
  explicit SynthSource(audio::Synth& synth) : synth_(synth) {}
  bool isSequential() const override { return true; }
  qint64 bytesAvailable() const override { return QIODevice::bytesAvailable() + (qint64{1} << 20); }

 protected:
  qint64 readData(char* data, qint64 maxlen) override {
    const int frames = static_cast<int>(std::min<qint64>(maxlen / kBytesPerFrame, 1 << 16));
    mix_.resize(static_cast<std::size_t>(frames * kChannels));
    synth_.render(mix_.data(), frames);
    auto* out = reinterpret_cast<std::int16_t*>(data);
    for (std::size_t i = 0; i < mix_.size(); ++i)
      out[i] = static_cast<std::int16_t>(std::lround(std::clamp(mix_[i], -1.0f, 1.0f) * 32767.0f));
    return static_cast<qint64>(frames) * kBytesPerFrame;
  }
  qint64 writeData(const char*, qint64) override { return -1; }

 private:
  audio::Synth& synth_;
  std::vector<float> mix_;
};

}  // namespace

QtSoundOutput::QtSoundOutput() = default;

QtSoundOutput::~QtSoundOutput() {
  if (sink_) sink_->stop();
}

bool QtSoundOutput::open() {
  if (state_ != State::Untried) return state_ == State::Open;
  state_ = State::Failed;
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) return false;
  QAudioFormat format;
  format.setSampleRate(sampleRate());
  format.setChannelCount(kChannels);
  format.setSampleFormat(QAudioFormat::Int16);
  if (!device.isFormatSupported(format)) return false;

  source_ = std::make_unique<SynthSource>(*this);
  source_->open(QIODevice::ReadOnly);
  sink_ = std::make_unique<QAudioSink>(device, format);
  sink_->setBufferSize(sampleRate() * kBytesPerFrame * kBufferMilliseconds / 1000);
  sink_->start(source_.get());
  if (sink_->error() != QAudio::NoError || sink_->state() == QAudio::StoppedState) {
    sink_.reset();
    source_.reset();
    return false;
  }
  state_ = State::Open;
  return true;
}

}  // namespace kv::qt
