// Arbitrary bytes as a player base file. The reader must neither crash nor hang nor allocate without
// bound; it takes a file whole or not at all, and whatever it takes writes and reads back to the same bytes.
#include <cstddef>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <string_view>

#include "people/playerbase.h"

namespace {

void check(bool ok) {
  if (!ok) std::abort();
}

}  // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  const std::string_view bytes(reinterpret_cast<const char*>(data), size);
  const auto table = kv::playerbase::parse(bytes);
  if (!table) return 0;
  check(!table->empty() && table->size() <= size / kv::playerbase::kColumns);
  const std::string first = kv::playerbase::compose(*table);
  const auto again = kv::playerbase::parse(first);
  check(again.has_value() && kv::playerbase::compose(*again) == first);
  return 0;
}
