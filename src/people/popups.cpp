#include "people/popups.h"

#include <string>
#include <vector>

#include "app/module1.h"
#include "people/peoplewindow.h"
#include "people/playerbase.h"

namespace kv {

void popups() {
  const auto& table = Module1::peoplebase;
  std::vector<std::string> pickRows;
  pickRows.reserve(table.size());
  for (std::size_t j = 0; j < table.size(); ++j) pickRows.push_back(playerbase::pickRow(table, j));
  auto& people = kv::peoplewindow();
  for (int p = 0; p < 20; ++p) people.Playup(p).setRows(pickRows);
}

}  // namespace kv
