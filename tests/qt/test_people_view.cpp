// The people and player base windows as a person sees them: rendered offscreen at their design sizes, and
// the player base's list on screen, refilled in one step and chosen from with the mouse.
#include <QComboBox>
#include <QTableWidget>

#include "app/module1.h"
#include "app_fixture.h"
#include "people/pbwindow.h"
#include "people/peoplewindow.h"
#include "people/playerbase.h"
#include "people/popups.h"
#include "qt_fixture.h"

namespace kvtest {
namespace {

class PeopleView : public QtTest {
 protected:
  void SetUp() override {
    startProgram();
    // The default colour scheme's cells and labels.
    kv::Module1::inputcell = kv::kWhite;
    kv::Module1::inputtext = kv::kBlack;
    kv::Module1::label = kv::kBlack;
    kv::Module1::cr.assign(1, '\r');
    kv::playerbase::replaceTable({{"Ann Lee", "1 High St\rLeeds", "Bass", "0113 555", "ann@example.org"},
                                  {"Bo", "", "Drums", "", ""},
                                  {"Cy Ray", "", "Keys", "", ""}});
    kv::popups();
  }
};

TEST_F(PeopleView, BothWindowsRenderAtTheirDesignSizes) {
  kv::Module1::playerdata[0][0] = "Ann Lee";
  kv::Module1::instdata[0][0] = "Bass";
  expectRendersAt(kv::Pbwindow(), 583, 447, "pbwindow.png");
  expectRendersAt(kv::peoplewindow(), 800, 640, "peoplewindow.png");
}

TEST_F(PeopleView, TheListShowsEachRefillAndAClickedRowShowsItsEntry) {
  auto& w = kv::Pbwindow();
  showActive(w);
  auto* list = widget<QTableWidget>(w.nameup());
  ASSERT_NE(list, nullptr);
  ASSERT_EQ(list->rowCount(), 3);
  EXPECT_EQ(list->item(2, 0)->text(), "2 Cy Ray...Keys");

  kv::Module1::peoplebase[1][0] = "Bob";
  kv::popups();
  ASSERT_EQ(list->rowCount(), 3);
  EXPECT_EQ(list->item(1, 0)->text(), "1 Bob...Drums");

  const QRect row = list->visualRect(list->model()->index(2, 0));
  QTest::mouseClick(list->viewport(), Qt::LeftButton, Qt::NoModifier, row.center());
  EXPECT_EQ(kv::Module1::current, 2);
  EXPECT_EQ(w.pbField(0).text(), "Cy Ray");
  EXPECT_FALSE(kv::Module1::playerbasehaschanged);
}

TEST_F(PeopleView, TheCloseBoxHidesBothWindowsAndTheirPickListsStayFilled) {
  for (kv::Window* w : {static_cast<kv::Window*>(&kv::peoplewindow()), static_cast<kv::Window*>(&kv::Pbwindow())}) {
    SCOPED_TRACE(w->className());
    QWidget* top = showActive(*w);
    ASSERT_NE(top, nullptr);
    // The title bar's close box.
    top->close();
    QCoreApplication::processEvents();
    EXPECT_FALSE(w->visible());
    EXPECT_FALSE(w->isClosed());
    EXPECT_FALSE(top->isVisible());
  }
  // Opened again, both are the windows they were, with every pick list still filled.
  auto& people = kv::peoplewindow();
  showActive(people);
  for (int r = 0; r < 20; ++r) ASSERT_EQ(widget<QComboBox>(people.Playup(r))->count(), 3) << "picker " << r;
  people.hide();
  auto& base = kv::Pbwindow();
  showActive(base);
  EXPECT_EQ(widget<QTableWidget>(base.nameup())->rowCount(), 3);
}

// An Option-click on New Guy sorts the player base; the list shows a name that starts with an accented
// letter beside the names with its plain letter, not after Z.
TEST_F(PeopleView, TheSortPutsAccentedNamesWithTheirPlainLetters) {
  kv::playerbase::replaceTable({{"Zoë Ray", "", "Keys", "", ""},
                                {"Émile Noir", "", "Sax", "", ""},
                                {"Eve", "", "Bass", "", ""},
                                {"anna", "", "Drums", "", ""}});
  kv::popups();
  auto& w = kv::Pbwindow();
  showActive(w);
  QTest::mouseClick(widget(w.newguy()), Qt::LeftButton, Qt::AltModifier);
  auto* list = widget<QTableWidget>(w.nameup());
  ASSERT_NE(list, nullptr);
  QStringList rows;
  for (int r = 0; r < list->rowCount(); ++r) rows << list->item(r, 0)->text();
  EXPECT_EQ(rows, QStringList({"0 anna...Drums", "1 Émile Noir...Sax", "2 Eve...Bass", "3 Zoë Ray...Keys"}));
  EXPECT_TRUE(kv::qt::saveWindowImage(w, pictureFile("pbwindow-sorted.png")));
}

// After a sort the list marks the entry shown and scrolls it into view, however long the player base.
TEST_F(PeopleView, TheEntryShownAfterASortIsInTheListsView) {
  std::vector<kv::playerbase::Entry> table;
  for (int i = 0; i < 10000; ++i) table.push_back({"Player " + std::to_string(100000 + 2 * i), "", "", "", ""});
  // Entered last, sorted into the middle.
  table.push_back({"Player 110001", "", "Oboe", "", ""});
  kv::playerbase::replaceTable(std::move(table));
  kv::popups();
  auto& w = kv::Pbwindow();
  showActive(w);
  auto* list = widget<QTableWidget>(w.nameup());
  ASSERT_NE(list, nullptr);
  list->scrollToTop();
  kv::Module1::current = 10000;
  w.sort();
  QCoreApplication::processEvents();
  ASSERT_EQ(kv::Module1::current, 5001);
  EXPECT_EQ(list->currentRow(), 5001);
  const QRect row = list->visualRect(list->model()->index(5001, 0));
  EXPECT_TRUE(list->viewport()->rect().contains(row)) << row.top() << " in " << list->viewport()->height();
}

}  // namespace
}  // namespace kvtest
