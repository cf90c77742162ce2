// Every window's captions show whole in their design boxes: no static text, button, check box or radio button
// caption is cut, and a number field shows the largest value it can come to whole.
#include <QAbstractItemView>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QFontMetrics>
#include <QImage>
#include <QLabel>
#include <QLineEdit>
#include <QLoggingCategory>
#include <QPushButton>
#include <QRadioButton>
#include <QRegularExpression>
#include <QStyle>
#include <QStyleOption>
#include <QStyleOptionComboBox>
#include <QTimer>
#include <algorithm>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <vector>

#include "app/module1.h"
#include "app_fixture.h"
#include "every_window.h"
#include "people/pbwindow.h"
#include "people/peoplewindow.h"
#include "platform/qt/qtstyle.h"
#include "prefs/colours.h"
#include "prefs/prefswindow.h"
#include "qt_fixture.h"
#include "session/kvwindow.h"
#include "songs/lbwindow.h"

namespace kvtest {
namespace {

class CaptionsView : public QtTest {
 protected:
  void SetUp() override { startProgram({.session = true, .tracks = "32"}); }
};

// The room a check box or radio button leaves for its caption beside its mark.
int roomBesideMark(QAbstractButton* b, QStyle::SubElement contents) {
  QStyleOptionButton opt;
  opt.initFrom(b);
  opt.text = b->text();
  return b->style()->subElementRect(contents, &opt, b).width();
}

TEST_F(CaptionsView, EveryCaptionShowsWholeInItsBox) {
  const std::vector<kv::Window*> windows = everyWindow();
  // Each of the program's windows once.
  std::set<std::string> names;
  for (const kv::Window* w : windows) names.insert(w->className());
  ASSERT_EQ(names.size(), 23u);
  kv::lbwindow().Activate();
  // The question about a session file changed on disk, as it is asked of a file with a long name.
  kv::ChangedOnDisk().StaticText1().setCaption(
      "Recording session of the twelfth of March.kvn was changed on disk since Kestrovane opened or saved it, by "
      "another program or another copy of Kestrovane. Write over that version, save this session under another "
      "name, or cancel?");
  for (kv::Window* w : windows) {
    SCOPED_TRACE(w->className());
    w->show();
    for (kv::Control* control : w->controls()) {
      const kv::Control& c = *control;
      if (!c.visible()) continue;
      const kv::Rect& r = c.bounds();
      // A mark without a caption, beside a label of its own.
      if (auto* b = widget<QAbstractButton>(c); b && b->text().isEmpty()) continue;
      if (auto* label = widget<QLabel>(c)) {
        const QFontMetrics m(label->font());
        const QString t = label->text();
        if (r.height >= 2 * m.height())
          EXPECT_LE(m.boundingRect(QRect(0, 0, r.width, 1 << 20), Qt::TextWordWrap, t).height(), r.height)
              << t.toStdString();
        else
          EXPECT_LE(m.horizontalAdvance(t) + 2, r.width) << t.toStdString();
      } else if (auto* button = widget<QPushButton>(c)) {
        const int frame = 2 * button->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, button) +
                          2 * button->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, button);
        EXPECT_LE(QFontMetrics(button->font()).horizontalAdvance(button->text()), r.width - frame)
            << button->text().toStdString();
      } else if (auto* box = widget<QCheckBox>(c)) {
        EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(box->text()),
                  roomBesideMark(box, QStyle::SE_CheckBoxContents))
            << box->text().toStdString();
      } else if (auto* radio = widget<QRadioButton>(c)) {
        EXPECT_LE(QFontMetrics(radio->font()).horizontalAdvance(radio->text()),
                  roomBesideMark(radio, QStyle::SE_RadioButtonContents))
            << radio->text().toStdString();
      }
    }
    w->hide();
  }
}

// A check box's or radio button's caption a little too wide for the room beside its mark is drawn smaller,
// just enough that it shows whole.
TEST_F(CaptionsView, ACheckBoxOrRadioCaptionTooWideIsDrawnSmallerToFit) {
  TestWindow w;
  w.show();
  struct Case {
    kv::ButtonBase& button;
    QStyle::SubElement contents;
  };
  for (const Case& c : {Case{w.flag(), QStyle::SE_CheckBoxContents}, Case{w.one(), QStyle::SE_RadioButtonContents}}) {
    auto* b = widget<QAbstractButton>(c.button);
    ASSERT_NE(b, nullptr);
    const int room = roomBesideMark(b, c.contents);
    const QFont design = kv::qt::qtFont(c.button.font());
    // A tenth wider than the room at the design size.
    const QString words = QStringLiteral("Display personal information in all lists");
    QString caption;
    for (QChar ch : words) {
      if (QFontMetrics(design).horizontalAdvance(caption) > room * 11 / 10) break;
      caption += ch;
    }
    SCOPED_TRACE(caption.toStdString());
    ASSERT_GT(QFontMetrics(design).horizontalAdvance(caption), room) << "the words are too short to overflow";
    c.button.setCaption(caption.toStdString());
    EXPECT_EQ(b->text(), caption);
    EXPECT_LE(QFontMetrics(b->font()).horizontalAdvance(b->text()), roomBesideMark(b, c.contents));
    EXPECT_LT(b->font().pixelSize(), design.pixelSize());
  }
}

// A one-line field shows its whole text when the text looks the same drawn from its start as from its end:
// a text wider than the field scrolls to show the caret's end of it.
bool showsWhole(QLineEdit* e) {
  e->home(false);
  const QImage fromStart = e->grab().toImage();
  e->end(false);
  return e->grab().toImage() == fromStart;
}

// The largest value each number field comes to from what a person can type: twenty days of 23 h 59 min at a
// rate of 9,999.99 an hour, 999 of an item at 999.99, twenty songs of 99 min 99 s.
TEST_F(CaptionsView, NumberFieldsShowTheLargestValueTheyComeToWhole) {
  struct Case {
    kv::Window& window;
    const char* field;
    int index;
    const char* value;
  };
  kv::Window& main = kv::kvwindow();
  kv::Window& prefs = kv::prefswindow();
  const std::vector<Case> cases = {
      {main, "total1", 0, "23.59"},
      {main, "showtotalhours", -1, "479.40"},
      {main, "showtotalrecorded", -1, "m 2013.59 s"},
      {main, "hourlyrate", -1, "9999.99"},
      {main, "flatfee", -1, "4796661.87"},
      {main, "showstudiotime", -1, "4796661.87"},
      {main, "paidfield", -1, "4796661.87"},
      {main, "adatcount", -1, "999"},
      {main, "zipcost", -1, "999.99"},
      {main, "adatcosttotal", -1, "998990.01"},
      {main, "showtotalstock", -1, "4994950.05"},
      {prefs, "hourlyrate", -1, "9999.99"},
      {prefs, "hourlyrate", -1, "1234567890"},
      {prefs, "hourlyrate", -1, "12345678.90"},
      {prefs, "addtaxfield", -1, "17.75"},
      {prefs, "adatprice", -1, "999.99"},
      {prefs, "adatsfield", -1, "999"},
      {prefs, "adatscfield", -1, "999"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.window.className() + " " + c.field);
    c.window.show();
    auto* f = dynamic_cast<kv::EditField*>(c.window.find(c.field, c.index));
    ASSERT_NE(f, nullptr);
    f->setText(c.value);
    auto* e = widget<QLineEdit>(*f);
    ASSERT_NE(e, nullptr);
    EXPECT_EQ(e->text().toStdString(), c.value);
    EXPECT_TRUE(showsWhole(e)) << c.value;
    c.window.hide();
  }
}

// The room a popup leaves for its current text beside its arrow, as the style draws the text.
int roomInPopup(QComboBox* box) {
  QStyleOptionComboBox opt;
  opt.initFrom(box);
  opt.editable = box->isEditable();
  opt.frame = box->hasFrame();
  return box->style()->subControlRect(QStyle::CC_ComboBox, &opt, QStyle::SC_ComboBoxEditField, box).width() - 2;
}

// Whichever currency a person picks, the preferences' popup shows its whole text, and so does every
// window's popup for the row it shows at first.
TEST_F(CaptionsView, APopupShowsItsChosenRowWhole) {
  auto& prefs = kv::prefswindow();
  showActive(prefs);
  auto* box = widget<QComboBox>(prefs.signpopup());
  ASSERT_NE(box, nullptr);
  ASSERT_EQ(box->count(), 4);
  // Chosen with the mouse from the open list, then set as applying the settings sets it.
  for (int row : {1, 2}) {
    QTest::mouseClick(box, Qt::LeftButton);
    QAbstractItemView* list = box->view();
    ASSERT_TRUE(QTest::qWaitForWindowExposed(list->window()));
    // The open list takes no release until a double click's time has passed.
    QTest::qWait(QApplication::doubleClickInterval() + 50);
    QTest::mouseClick(list->viewport(), Qt::LeftButton, {}, list->visualRect(list->model()->index(row, 0)).center());
    QCoreApplication::processEvents();
    SCOPED_TRACE(box->currentText().toStdString());
    ASSERT_EQ(prefs.signpopup().listIndex(), row);
    EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(box->currentText()), roomInPopup(box));
  }
  for (int row : {3, 0, 1}) {
    prefs.signpopup().setListIndex(row);
    SCOPED_TRACE(box->currentText().toStdString());
    ASSERT_EQ(box->currentIndex(), row);
    EXPECT_LE(QFontMetrics(box->font()).horizontalAdvance(box->currentText()), roomInPopup(box));
  }
  prefs.hide();

  for (kv::Window* w : everyWindow()) {
    SCOPED_TRACE(w->className());
    w->show();
    for (kv::Control* c : w->controls()) {
      auto* other = widget<QComboBox>(*c);
      if (!other || !c->visible() || other->currentText().isEmpty()) continue;
      SCOPED_TRACE(c->name() + " " + other->currentText().toStdString());
      EXPECT_LE(QFontMetrics(other->font()).horizontalAdvance(other->currentText()), roomInPopup(other));
    }
    w->hide();
  }
}

// The pixel sizes Qt looks a font up for while one of these is alive, read from its font matching log:
// each lookup makes a font engine, which costs about as much as laying out a hundred captions.
class FontLookups {
 public:
  FontLookups() {
    current_ = this;
    previous_ = qInstallMessageHandler(&FontLookups::heard);
    QLoggingCategory::setFilterRules(QStringLiteral("qt.text.font.match.debug=true"));
  }
  ~FontLookups() {
    QLoggingCategory::setFilterRules(QString());
    qInstallMessageHandler(previous_);
    current_ = nullptr;
  }
  FontLookups(const FontLookups&) = delete;
  FontLookups& operator=(const FontLookups&) = delete;

  std::set<int> sizes;

 private:
  static void heard(QtMsgType type, const QMessageLogContext& context, const QString& message) {
    if (!context.category || std::string_view(context.category) != "qt.text.font.match") {
      if (current_ && current_->previous_) current_->previous_(type, context, message);
      return;
    }
    static const QRegularExpression size(QStringLiteral("pixelSize: (\\d+)"));
    if (const QRegularExpressionMatch m = size.match(message); m.hasMatch() && current_)
      current_->sizes.insert(m.captured(1).toInt());
  }
  static inline FontLookups* current_ = nullptr;
  QtMessageHandler previous_ = nullptr;
};

// A caption a fifth wider than its room is drawn at the largest size at which it fits, and that size is
// worked out, not tried: Qt looks the font up at the size drawn (and at most the size above it, to confirm),
// never at each size in between. Each case has a font size of its own, which nothing else looks up.
TEST_F(CaptionsView, ACaptionTooWideIsDrawnAtTheLargestSizeThatFitsAndOnlyThatSizeIsLookedUp) {
  TestWindow w;
  w.show();
  const kv::Rect box{10, 10, 300, 60};
  // A one-line field's room for its text, as the field's binding works it out.
  const auto fieldRoom = [](QLineEdit* e) {
    QStyleOptionFrame opt;
    opt.initFrom(e);
    opt.rect = e->rect();
    opt.lineWidth = e->hasFrame() ? e->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, &opt, e) : 0;
    return e->style()->subElementRect(QStyle::SE_LineEditContents, &opt, e).marginsRemoved(e->textMargins()).width() -
           6;
  };
  struct Case {
    kv::Control& control;
    kv::Font font;
    std::function<void(const std::string&)> show;
    // The room the caption has in its box, and the caption itself, as the widget has them.
    std::function<int(QWidget*)> room;
    std::function<QString(QWidget*)> caption;
  };
  auto& popup = w.popup();
  const auto buttonText = [](QWidget* b) { return static_cast<QAbstractButton*>(b)->text(); };
  const std::vector<Case> cases = {
      {w.label(),
       {"Helvetica", 41},
       [&](const std::string& t) { w.label().setCaption(t); },
       [&](QWidget*) { return box.width - 2; },
       [](QWidget* l) { return static_cast<QLabel*>(l)->text(); }},
      {w.flag(),
       {"Times", 41},
       [&](const std::string& t) { w.flag().setCaption(t); },
       [](QWidget* b) { return roomBesideMark(static_cast<QAbstractButton*>(b), QStyle::SE_CheckBoxContents); },
       buttonText},
      {w.one(),
       {"Courier", 41},
       [&](const std::string& t) { w.one().setCaption(t); },
       [](QWidget* b) { return roomBesideMark(static_cast<QAbstractButton*>(b), QStyle::SE_RadioButtonContents); },
       buttonText},
      {w.ok(),
       {"Helvetica", 59},
       [&](const std::string& t) { w.ok().setCaption(t); },
       [&](QWidget* b) {
         return box.width - 2 * b->style()->pixelMetric(QStyle::PM_ButtonMargin, nullptr, b) -
                2 * b->style()->pixelMetric(QStyle::PM_DefaultFrameWidth, nullptr, b);
       },
       buttonText},
      {w.other(),
       {"Times", 59},
       [&](const std::string& t) { w.other().setText(t); },
       [&](QWidget* e) { return fieldRoom(static_cast<QLineEdit*>(e)); },
       [](QWidget* e) { return static_cast<QLineEdit*>(e)->text(); }},
      {popup,
       {"Courier", 59},
       [&](const std::string& t) {
         popup.addRow(t);
         popup.setListIndex(popup.listCount() - 1);
       },
       [](QWidget* c) { return roomInPopup(static_cast<QComboBox*>(c)); },
       [](QWidget* c) { return static_cast<QComboBox*>(c)->currentText(); }},
  };
  const QString words = QStringLiteral("Calculate the studio time and the stock used for the whole session");
  for (const Case& c : cases) {
    SCOPED_TRACE(c.control.name() + " in " + c.font.name + " " + std::to_string(c.font.size));
    QWidget* widget = kv::qt::widgetOf(c.control);
    ASSERT_NE(widget, nullptr);
    c.show("x");
    c.control.setBounds(box);
    c.control.setFont(c.font);
    const QFont design = kv::qt::qtFont(c.font);
    ASSERT_EQ(widget->font().pixelSize(), design.pixelSize()) << "a short caption fits as designed";
    const int room = c.room(widget);
    QString caption;
    for (QChar ch : words) {
      if (QFontMetrics(design).horizontalAdvance(caption) > room * 6 / 5) break;
      caption += ch;
    }
    ASSERT_GT(QFontMetrics(design).horizontalAdvance(caption), room * 6 / 5) << "the words are too short";

    FontLookups lookups;
    c.show(caption.toStdString());
    const std::set<int> lookedUp = lookups.sizes;
    ASSERT_EQ(c.caption(widget), caption);
    const int drawn = widget->font().pixelSize();
    ASSERT_LT(drawn, design.pixelSize() - 2);
    EXPECT_TRUE(lookedUp.count(drawn)) << "the size drawn is new to Qt, so looking it up shows in the log";
    for (int size : lookedUp) EXPECT_TRUE(size == drawn || size == drawn + 1) << size << " px looked up";
    QFont larger = design;
    larger.setPixelSize(drawn + 1);
    EXPECT_LE(QFontMetrics(widget->font()).horizontalAdvance(caption), room);
    EXPECT_GT(QFontMetrics(larger).horizontalAdvance(caption), room);
  }
}

// "Track listing..." and the count beside it read as two texts: blank columns of back colour part them.
TEST_F(CaptionsView, TheTrackListingCaptionAndItsCountStandApart) {
  kv::kvwindow().Activate();
  auto& w = kv::lbwindow();
  w.show();
  const QImage img = kv::qt::renderWindow(w);
  const QColor back = img.pixelColor(5, 630);
  // The widest run of blank columns between them: a space's width, not a pixel or two.
  int run = 0, widest = 0;
  for (int x = 400; x < 440; ++x) {
    bool blank = true;
    for (int y = 20; y < 36 && blank; ++y) blank = img.pixelColor(x, y) == back;
    run = blank ? run + 1 : 0;
    widest = std::max(widest, run);
  }
  EXPECT_GE(widest, 4);
}

// How well a check box's or radio button's caption reads where it is drawn: the colour most of its caption
// room shows against the pixel there that differs from it most, the core of a letter.
double captionContrast(QAbstractButton* b, QStyle::SubElement contents) {
  QStyleOptionButton opt;
  opt.initFrom(b);
  opt.text = b->text();
  const QRect room = b->style()->subElementRect(contents, &opt, b);
  const QImage picture = b->grab().toImage();
  std::map<QRgb, int> counts;
  for (int y = room.top(); y <= room.bottom(); ++y)
    for (int x = room.left(); x <= room.right(); ++x) ++counts[picture.pixel(x, y)];
  const QColor back(std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                      return a.second < b.second;
                    })->first);
  double most = 1;
  for (const auto& [pixel, n] : counts) most = std::max(most, kv::qt::contrastRatio(QColor(pixel), back));
  return most;
}

// Every window of the program in each colour scheme from `first` to `last`: the main window takes the scheme,
// and each window, shown and activated as a person would bring it up, is handed to `look`, then hidden again.
void eachWindowInSchemes(int first, int last, const std::function<void(kv::Window&, int scheme)>& look) {
  const std::vector<kv::Window*> windows = everyWindow();
  for (int scheme = first; scheme <= last; ++scheme) {
    kv::Module1::colorscheme = scheme;
    kv::kvwindow().Activate();
    for (kv::Window* w : windows) {
      SCOPED_TRACE(w->className() + " in scheme " + std::to_string(scheme));
      w->show();
      w->Activate();
      look(*w, scheme);
      w->hide();
    }
  }
}

// The control's check box or radio button on screen, and whether it is a check box; none for other controls.
std::pair<QAbstractButton*, bool> markOf(const kv::Control& c) {
  auto* b = dynamic_cast<QAbstractButton*>(kv::qt::widgetOf(c));
  const bool check = qobject_cast<QCheckBox*>(b);
  if (!b || (!check && !qobject_cast<QRadioButton*>(b))) return {nullptr, false};
  return {b, check};
}

// The schemes paint the windows dark red, blue or green, where captions in their design colours would not read:
// every check box and radio button caption reads in every scheme, and where the default scheme shows a mark's
// caption on the window itself it still does.
TEST_F(CaptionsView, EveryMarkCaptionReadsInEveryScheme) {
  eachWindowInSchemes(1, 5, [](kv::Window& w, int scheme) {
    for (kv::Control* c : w.controls()) {
      const auto [b, check] = markOf(*c);
      if (!c->visible() || !b || b->text().isEmpty()) continue;
      EXPECT_GE(captionContrast(b, check ? QStyle::SE_CheckBoxContents : QStyle::SE_RadioButtonContents),
                kv::qt::kReadableContrast)
          << b->text().toStdString();
      if (scheme == 1 && !c->backColor()) {
        EXPECT_FALSE(b->autoFillBackground()) << b->text().toStdString();
      }
    }
    if (&w == &kv::kvwindow()) {
      const std::string png = "main-window-scheme-" + std::to_string(scheme) + ".png";
      EXPECT_TRUE(kv::qt::saveWindowImage(w, pictureFile(png)));
    }
  });
}

// How well a mark without a caption stands out where it is drawn: the back colour most of a band a few pixels
// wide around its mark shows against the mark's pixel that differs from it most.
double markContrast(const QImage& window, QWidget* content, QAbstractButton* b, QStyle::SubElement indicator) {
  QStyleOptionButton opt;
  opt.initFrom(b);
  const QRect mark = b->style()->subElementRect(indicator, &opt, b).translated(b->mapTo(content, QPoint(0, 0)));
  const QRect band = mark.adjusted(-3, -3, 3, 3) & window.rect();
  std::map<QRgb, int> counts;
  for (int y = band.top(); y <= band.bottom(); ++y)
    for (int x = band.left(); x <= band.right(); ++x)
      if (!mark.contains(x, y)) ++counts[window.pixel(x, y)];
  const QColor back(std::max_element(counts.begin(), counts.end(), [](const auto& a, const auto& b) {
                      return a.second < b.second;
                    })->first);
  double most = 1;
  for (int y = mark.top(); y <= mark.bottom(); ++y)
    for (int x = mark.left(); x <= mark.right(); ++x)
      most = std::max(most, kv::qt::contrastRatio(window.pixelColor(x, y), back));
  return most;
}

// A check box or radio button without a caption of its own (the prefs' track counts, the customise window's
// ticks and logo choices, the print selector's ticks) is drawn on the window as it is, with no face of its
// own to make a caption readable: on such a face its mark would all but vanish. Unchosen, the mark stands out
// from what is around it by at least the contrast asked of a control's outline (3:1) in every scheme, the light
// ones as well as those that paint the windows dark red, blue or green.
TEST_F(CaptionsView, EveryMarkWithoutCaptionStandsOutInEveryScheme) {
  int marks = 0;
  eachWindowInSchemes(1, 5, [&marks](kv::Window& w, int scheme) {
    const QImage picture = kv::qt::renderWindow(w);
    if (&w == &kv::prefswindow() || &w == &kv::cuswindow() || &w == &kv::PrintSelect())
      keepPicture(picture, w.className() + "-scheme-" + std::to_string(scheme) + ".png");
    for (kv::Control* c : w.controls()) {
      const auto [b, check] = markOf(*c);
      if (!b || !b->isVisible() || !b->text().isEmpty() || b->isChecked()) continue;
      ++marks;
      const double contrast = markContrast(picture, kv::qt::contentWidget(w), b,
                                           check ? QStyle::SE_CheckBoxIndicator : QStyle::SE_RadioButtonIndicator);
      EXPECT_GE(contrast, 3) << c->name();
    }
  });
  EXPECT_GT(marks, 0) << "the windows have marks without captions";
}

}  // namespace
}  // namespace kvtest
