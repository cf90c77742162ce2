#include "people/popups.h"

#include <memory>
#include <string>
#include <vector>

#include "app/module1.h"
#include "people/pbwindow.h"
#include "people/peoplewindow.h"
#include "people/playerbase.h"

namespace kv {

void popups() {
  const auto& table = Module1::peoplebase;
  std::vector<std::string> pickRows, nameRows;
  pickRows.reserve(table.size());
  nameRows.reserve(table.size());
  for (std::size_t j = 0; j < table.size(); ++j) {
    pickRows.push_back(playerbase::pickRow(table, j));
    nameRows.push_back(playerbase::nameupRow(table, j));
  }
  kv::Pbwindow().nameup().setRows(nameRows);
  // The twenty pickers show the same rows: one list, kept and put on screen once for all of them.
  const auto shared = std::make_shared<RowList>(std::move(pickRows));
  auto& people = kv::peoplewindow();
  for (int p = 0; p < 20; ++p) people.Playup(p).setRows(shared);
}

}  // namespace kv
