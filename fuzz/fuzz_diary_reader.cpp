// Arbitrary bytes as a diary file. The reader must neither crash nor hang, must take a grid whole or
// nothing, and whatever it takes must write and read back to the same file.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "tools/diaryfile.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto grid = kv::diaryfile::parse(bytes);
  if (!grid) return 0;
  for (const auto& month : *grid)
    for (const auto& day : month)
      for (const auto& entry : day) check(entry.size() <= 255);
  const std::string first = kv::diaryfile::compose(*grid);
  const auto again = kv::diaryfile::parse(first);
  check(again && *again == *grid && kv::diaryfile::compose(*again) == first);
  return 0;
}
