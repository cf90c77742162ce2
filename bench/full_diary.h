#pragma once
// A diary with every one of its 5,952 lines filled, as a busy studio's year might read: a time or a note
// mark, then bookings, calls and reminders of varied length, up to the 57 characters a line takes. The
// same texts on every run, so that figures from different runs compare.
#include <array>
#include <cstddef>
#include <string>

#include "app/module1.h"
#include "platform/binstream.h"

namespace kvbench {

inline void fillFullDiary() {
  static constexpr std::array<const char*, 12> kMarks = {"9am", "9.30", "10am", "11am", "12.15", "1pm",
                                                         "2pm", "3.30", "5pm",  "6pm",  "8pm",   "late"};
  static constexpr std::array<const char*, 16> kTexts = {"Band in: The Lanterns, drums first, then bass DI",
                                                         "Ring Ann re mix notes",
                                                         "Tape op off - cover from Sam",
                                                         "Vocal comp, song 4, keep take 3 ending",
                                                         "Collect 2\" reels from Abbey Road courier",
                                                         "Mastering call with Jo",
                                                         "Piano tuner (Steinway), 45 mins",
                                                         "Invoice Acme Records for November overdubs + stock",
                                                         "Crème Brûlée Trio load-in",
                                                         "Backup the session drives",
                                                         "Rough mixes to the label by 5",
                                                         "Strings: 2 vln, vla, vc - chairs and stands in live room",
                                                         "Lunch",
                                                         "Mic pre on ch 7 crackles - call tech",
                                                         "Photo shoot for the album sleeve, studio A",
                                                         "Quiet: neighbours' party"};
  static constexpr std::size_t kLimit = 57;
  std::size_t n = 0;
  for (auto& month : kv::Module1::diary)
    for (auto& day : month)
      for (auto& entry : day) {
        std::string text = std::string(kMarks[n % kMarks.size()]) + " " + kTexts[(n * 7 + n / 16) % kTexts.size()];
        // Every fifth line runs on to the limit with a second note.
        if (n % 5 == 0) text += "; " + std::string(kTexts[(n * 3 + 1) % kTexts.size()]);
        if (text.size() > kLimit) {
          text.resize(kv::cutAtCharacter(text, kLimit).size());
          while (!text.empty() && text.back() == ' ') text.pop_back();
        }
        entry = std::move(text);
        ++n;
      }
}

}  // namespace kvbench
