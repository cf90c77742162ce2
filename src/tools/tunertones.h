#pragma once
// The tuner's fifteen reference tones. The program's sound resources 168 to 182 are these tones, made by
// the program itself: the open strings of a guitar in standard tuning and of a five-string bass as
// band-limited sawtooths, A=440 and the three test tones as sines. Each tone is taken from the
// resources at its first use and keeps it for the rest of the run; when the resources do not hold it, it
// returns none and tries again at its next call.
#include "platform/sound.h"

namespace kv::tones {

inline constexpr int kTones = 15;

// Puts the fifteen tones among the application's sound resources.
void registerResources();
// The resource number of the tuner's row 0 to 14.
int resourceOfRow(int row);
// The accessor of the tuner's row 0 to 14.
Sound* ofRow(int row);
// Lets go of every kept sound, as a new run starts with none.
void forget();

// The guitar's high E, the sound the tuner holds when it opens.
Sound* gtrsawhiE();

}  // namespace kv::tones
