#pragma once
// The program's one audio output on screen: the synthesiser's tones and notes pulled by a Qt Multimedia
// audio sink with a short buffer, so that a key sounds at once. The device is opened at the first tone or
// note; a machine without one is found out then, once, and the program stays silent.
#include <memory>

#include "platform/audio/synth.h"

class QAudioSink;
class QIODevice;

namespace kv::qt {

class QtSoundOutput final : public audio::Synth {
 public:
  // About 20 ms of sound between a key and the loudspeaker.
  static constexpr int kBufferMilliseconds = 20;

  QtSoundOutput();
  ~QtSoundOutput() override;

  bool open() override;
  bool isOpen() const override { return state_ == State::Open; }

 private:
  enum class State { Untried, Open, Failed };
  State state_ = State::Untried;
  std::unique_ptr<QIODevice> source_;
  std::unique_ptr<QAudioSink> sink_;
};

}  // namespace kv::qt
