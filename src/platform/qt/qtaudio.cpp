/*
 * Plays the program's sound on the default output device as 16-bit stereo. open starts the sink
 * and a repeating timer; each feed asks render for as many frames as the sink has room for,
 * converts them and writes them. The timer needs a running Qt event loop to keep the buffer
 * filled.
 */
#include "platform/qt/qtaudio.h"

#include <QAudioDevice>
#include <QAudioFormat>
#include <QAudioSink>
#include <QIODevice>
#include <QMediaDevices>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

namespace kv::qt {

namespace {

constexpr int kChannels = 2;
constexpr int kBytesPerFrame = kChannels * static_cast<int>(sizeof(std::int16_t));

}  // namespace

QtSoundOutput::QtSoundOutput() = default;

QtSoundOutput::~QtSoundOutput() {
  // The timer goes first, so no feed can run once the sink is stopped.
  timer_.reset();
  if (sink_) sink_->stop();
}

bool QtSoundOutput::open() {
  if (state_ != State::Untried) return state_ == State::Open;
  // Set before the attempt, so every early return counts as a failure and later calls do not try
  // the device again.
  state_ = State::Failed;
  const QAudioDevice device = QMediaDevices::defaultAudioOutput();
  if (device.isNull()) return false;
  QAudioFormat format;
  format.setSampleRate(sampleRate());
  format.setChannelCount(kChannels);
  format.setSampleFormat(QAudioFormat::Int16);
  if (!device.isFormatSupported(format)) return false;

  sink_ = std::make_unique<QAudioSink>(device, format);
  sink_->setBufferSize(sampleRate() * kBytesPerFrame * kBufferMilliseconds / 1000);
  device_ = sink_->start();
  if (!device_ || sink_->error() != QAudio::NoError || sink_->state() == QAudio::StoppedState) {
    sink_.reset();
    device_ = nullptr;
    return false;
  }
  timer_ = std::make_unique<QTimer>();
  timer_->setTimerType(Qt::PreciseTimer);
  timer_->setInterval(kFeedMilliseconds);
  QObject::connect(timer_.get(), &QTimer::timeout, [this] { feed(); });
  timer_->start();
  feed();
  state_ = State::Open;
  return true;
}

void QtSoundOutput::feed() {
  if (!sink_ || sink_->state() == QAudio::StoppedState) return;
  const int frames = static_cast<int>(sink_->bytesFree() / kBytesPerFrame);
  if (frames <= 0) return;
  mix_.resize(static_cast<std::size_t>(frames * kChannels));
  render(mix_.data(), frames);
  bytes_.resize(static_cast<std::size_t>(frames * kBytesPerFrame));
  for (std::size_t i = 0; i < mix_.size(); ++i) {
    // Clamped before scaling, as a loud mix would overflow 16 bits: 1.5 becomes 32767 and -1.5
    // becomes -32767.
    const auto v = static_cast<std::int16_t>(std::lround(std::clamp(mix_[i], -1.0f, 1.0f) * 32767.0f));
    std::memcpy(bytes_.data() + i * sizeof v, &v, sizeof v);
  }
  device_->write(bytes_.data(), static_cast<qint64>(bytes_.size()));
}

}  // namespace kv::qt
