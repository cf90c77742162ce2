#pragma once
// The program's one audio output on screen: the synthesiser's tones and notes written to a Qt Multimedia
// audio sink with a short buffer, so that a key sounds at once. The device is opened at the first tone or
// note; a machine without one is found out then, once, and the program stays silent.
//
// The sink is fed from a precise timer every few milliseconds with as many frames as it has room for. Qt
// 6.4's PulseAudio sink, asked to pull from a device with a buffer this short, stops pulling after its first
// read, so the program pushes instead.
#include <QObject>
#include <memory>
#include <vector>

#include "platform/audio/synth.h"

class QAudioSink;
class QIODevice;
class QTimer;

namespace kv::qt {

class QtSoundOutput final : public audio::Synth {
 public:
  // The sound between a key and the loudspeaker. 20 ms broke up into gaps whenever the program's thread
  // was held up for a moment (a busy machine, a window being drawn); 50 ms kept the sound whole.
  static constexpr int kBufferMilliseconds = 50;
  static constexpr int kFeedMilliseconds = 5;

  QtSoundOutput();
  ~QtSoundOutput() override;

  bool open() override;
  bool isOpen() const override { return state_ == State::Open; }

 private:
  enum class State { Untried, Open, Failed };
  void feed();

  State state_ = State::Untried;
  std::unique_ptr<QAudioSink> sink_;
  QIODevice* device_ = nullptr;  // the sink's own
  std::unique_ptr<QTimer> timer_;
  std::vector<float> mix_;
  std::vector<char> bytes_;
};

}  // namespace kv::qt
