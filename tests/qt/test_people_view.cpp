// The people and player base windows as a person sees them: rendered offscreen at their design sizes, and
// the player base's list on screen, refilled in one step and chosen from with the mouse.
#include <QAbstractItemView>
#include <QApplication>
#include <QComboBox>
#include <QListView>
#include <QScrollBar>
#include <QTableWidget>
#include <algorithm>
#include <cmath>
#include <string>
#include <vector>

#include "app/module1.h"
#include "app_fixture.h"
#include "musician_names.h"
#include "people/pbwindow.h"
#include "people/peoplewindow.h"
#include "people/playerbase.h"
#include "people/popups.h"
#include "platform/qt/qtcontrols.h"
#include "platform/qt/qtview.h"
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

// The twenty pickers show the player base from one list of rows, built once for each refill, while each
// picker fills its own row of the sheet when a person picks from its open list.
TEST_F(PeopleView, ThePickersShareOneListOfRowsAndEachFillsItsOwnRow) {
  auto& people = kv::peoplewindow();
  showActive(people);
  struct Round {
    const char* rename;  // entry 2's new name before the round, or none
    int picker;
    QStringList rows;
  };
  const std::vector<Round> rounds = {
      {nullptr, 4, {"Ann Lee...Bass", "Bo...Drums", "Cy Ray...Keys"}},
      {"Cyd Ray", 11, {"Ann Lee...Bass", "Bo...Drums", "Cyd Ray...Keys"}},
  };
  const QAbstractItemModel* before = nullptr;
  for (const Round& round : rounds) {
    SCOPED_TRACE(round.picker);
    if (round.rename) {
      kv::Module1::peoplebase[2][0] = round.rename;
      kv::popups();
    }
    auto* box = widget<QComboBox>(people.Playup(round.picker));
    ASSERT_NE(box, nullptr);
    const QAbstractItemModel* rows = box->model();
    EXPECT_NE(rows, before);
    before = rows;
    for (int r = 0; r < 20; ++r) {
      auto* other = widget<QComboBox>(people.Playup(r));
      EXPECT_EQ(other->model(), rows) << "picker " << r;
      QStringList shown;
      for (int i = 0; i < other->count(); ++i) shown << other->itemText(i);
      EXPECT_EQ(shown, round.rows) << "picker " << r;
      EXPECT_EQ(other->currentIndex(), -1) << "picker " << r;
    }
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    // The open list takes no release until a double click's time has passed.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(2, 0)).center());
    QCoreApplication::processEvents();
    const std::string name = round.rename ? round.rename : "Cy Ray";
    EXPECT_EQ(people.playerfield(round.picker).text(), name);
    EXPECT_EQ(people.instfield(round.picker).text(), "Keys");
    EXPECT_EQ(box->currentIndex(), -1);
    for (int r : {0, 19}) EXPECT_EQ(people.playerfield(r).text(), "") << "row " << r;
  }
}

// A player base read before the people window first opens: each picker takes its font while its list is
// still empty, since a box whose font changes lays out its whole list again, measuring every row.
TEST_F(PeopleView, ThePickersTakeTheirFontBeforeTheirRows) {
  struct FontChanges : QObject {
    std::vector<int> rowsHeld;  // the rows each box held when its font changed
    bool eventFilter(QObject* watched, QEvent* event) override {
      if (event->type() == QEvent::FontChange)
        if (auto* box = qobject_cast<QComboBox*>(watched)) rowsHeld.push_back(box->count());
      return false;
    }
  } changes;
  qApp->installEventFilter(&changes);
  auto& people = kv::peoplewindow();
  showActive(people);
  qApp->removeEventFilter(&changes);
  EXPECT_GE(changes.rowsHeld.size(), 20u);
  for (int held : changes.rowsHeld) EXPECT_EQ(held, 0);
  for (int r = 0; r < 20; ++r) EXPECT_EQ(widget<QComboBox>(people.Playup(r))->count(), 3) << "picker " << r;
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

std::vector<kv::playerbase::Entry> playerBase(const std::vector<std::string>& names) {
  std::vector<kv::playerbase::Entry> table;
  for (const std::string& name : names) table.push_back({name, "", "Bass", "", ""});
  return table;
}

// Player bases too long for the screen: the pickers' lists open where Qt opens a popped-up list that tall, as
// wide as its widest row whatever its letters and however its font kerns them, over the screen's height, with the
// chosen row in the middle, and look the same.
TEST_F(PeopleView, AListTallerThanTheScreenOpensAsQtOpensIt) {
  showActive(kv::peoplewindow());
  const QFont rowsFont =
      widget<QComboBox>(kv::peoplewindow().Playup(3))->model()->data({}, Qt::FontRole).value<QFont>();
  const QFontMetricsF letters(rowsFont);
  // Rows whose letters add up wider than the widest row's but kern narrower: "AVAV...".
  const QString kerned = QString("AV").repeated(12);
  double sum = 0;
  for (QChar c : kerned) sum += letters.horizontalAdvance(c);
  const QString plain = QString("H").repeated(static_cast<int>(std::ceil(sum / letters.horizontalAdvance('H'))) - 1);
  ASSERT_GT(letters.horizontalAdvance(plain), letters.horizontalAdvance(kerned)) << "the font kerns AV too little";
  // A row that is widest only as kerned, in a list set in DejaVu Sans: the font kerns A to A wider across an
  // accent, so "ÁÁ...A" with combining accents is wider whole than its letters add up, and a row of letters that
  // add up wider than those is still narrower by a pixel or more.
  const kv::Font dejaVu{.name = "DejaVu Sans", .size = 13};
  const QFontMetricsF accents(kv::qt::qtFont(dejaVu));
  ASSERT_EQ(QFontInfo(kv::qt::qtFont(dejaVu)).family(), "DejaVu Sans");
  const QString accented = QString("A\u0301").repeated(40) + "A";
  double accentedSum = 0;
  for (QChar c : accented) accentedSum += accents.horizontalAdvance(QString(c));
  const double accentedWidth = accents.horizontalAdvance(accented);
  QString beside;
  for (const QChar c : {QChar('H'), QChar('i')})
    while (accents.horizontalAdvance(beside + c) < accentedWidth - 1.5) beside += c;
  ASSERT_GT(accents.horizontalAdvance(beside), accentedSum + 0.5) << "the font kerns A across an accent too little";
  ASSERT_LT(std::lround(accents.horizontalAdvance(beside)), std::lround(accentedWidth));

  struct Base {
    const char* label;
    std::vector<std::string> names;
    const kv::Font* font = nullptr;  // the pickers' own where none is given
  };
  std::vector<Base> bases = {{"latin", kvbench::musicianNames("latin", 300)},
                             {"kerned", std::vector<std::string>(300, kerned.toStdString())},
                             {"shaped", {}},
                             {"accented", kvbench::musicianNames("latin", 1200), &dejaVu}};
  bases[0].names[150] = "Wilhelmina Wolkenstein-Trautmannsdorff";
  bases[1].names[150] = plain.toStdString();
  bases[3].names[150] = accented.toStdString();
  bases[3].names[600] = beside.toStdString();
  for (const std::string& script : kvbench::nameScripts())
    for (std::string& name : kvbench::musicianNames(script, 75)) bases[2].names.push_back(std::move(name));
  for (const Base& base : bases) {
    SCOPED_TRACE(base.label);
    // Each in a people window opened afresh, as Qt's box beside it is made afresh.
    TearDown();
    kv::playerbase::replaceTable(playerBase(base.names));
    kv::popups();
    auto& people = kv::peoplewindow();
    showActive(people);
    if (base.font) people.Playup(3).setFont(*base.font);
    auto* box = widget<QComboBox>(people.Playup(3));
    ASSERT_NE(box, nullptr);
    // Qt's own box beside it, in the same place and showing the same rows in their font.
    QComboBox plainBox(box->parentWidget());
    plainBox.setGeometry(box->geometry());
    plainBox.setFont(box->model()->data({}, Qt::FontRole).value<QFont>());
    plainBox.setModel(box->model());
    plainBox.show();
    const int last = static_cast<int>(base.names.size()) - 1;
    for (const int chosen : {-1, 0, 150, last}) {
      SCOPED_TRACE(chosen);
      struct Opened {
        QRect frame;
        int scrolled;
        QImage look;
      };
      const auto open = [](QComboBox* b, int row) {
        b->setCurrentIndex(row);
        b->showPopup();
        QWidget* list = b->view()->window();
        EXPECT_TRUE(QTest::qWaitForWindowExposed(list));
        QCoreApplication::processEvents();
        Opened o{list->geometry(), b->view()->verticalScrollBar()->value(), list->grab().toImage()};
        b->hidePopup();
        QCoreApplication::processEvents();
        return o;
      };
      const Opened ours = open(box, chosen), qts = open(&plainBox, chosen);
      EXPECT_EQ(ours.frame, qts.frame);
      EXPECT_GT(ours.frame.width(), box->width());
      EXPECT_EQ(ours.scrolled, qts.scrolled);
      EXPECT_TRUE(ours.look == qts.look);
      if (ours.look != qts.look) {
        const std::string name = std::string("tall-list-") + base.label + "-" + std::to_string(chosen);
        keepPicture(ours.look, name + ".png");
        keepPicture(qts.look, name + "-qt.png");
      }
    }
    box->setCurrentIndex(-1);
  }
}

// A long player base, in any script: filling the pickers measures no row, and the first opening of a picker's
// list measures whole only the few rows that could be its widest, once for all twenty pickers.
TEST_F(PeopleView, APickersListMeasuresOnlyTheRowsThatCouldBeItsWidest) {
  auto& people = kv::peoplewindow();
  for (const std::string& script : kvbench::nameScripts()) {
    SCOPED_TRACE(script);
    const std::size_t before = kv::qt::popupRowsMeasured();
    kv::playerbase::replaceTable(playerBase(kvbench::musicianNames(script, 20000)));
    kv::popups();
    showActive(people);
    EXPECT_EQ(kv::qt::popupRowsMeasured(), before);
    for (const int picker : {0, 0, 7}) {
      auto* box = widget<QComboBox>(people.Playup(picker));
      box->showPopup();
      QCoreApplication::processEvents();
      EXPECT_TRUE(box->view()->isVisible());
      box->hidePopup();
      QCoreApplication::processEvents();
    }
    const std::size_t measured = kv::qt::popupRowsMeasured() - before;
    EXPECT_GE(measured, 1u);
    EXPECT_LE(measured, 20u);
    people.hide();
  }
}

// The open list of a list taller than the screen sets its scroll arrows as Qt's own popped-up list does, through
// slots Qt keeps to itself: a Qt without them would leave the arrows as a dropped-down list has them.
TEST_F(PeopleView, TheScrollArrowSlotsAPopupCallsAreQts) {
  QComboBox box;
  const QMetaObject* list = box.view()->parentWidget()->metaObject();
  for (const char* slot : {"hideScrollers()", "updateScrollers()"})
    EXPECT_GE(list->indexOfMethod(slot), 0) << slot << " in " << list->className();
}

}  // namespace
}  // namespace kvtest
