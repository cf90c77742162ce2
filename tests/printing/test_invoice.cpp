// The invoice with its counterfoil, and the receipt, on the recording page.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <string_view>

#include "page_fixture.h"
#include "platform/strings.h"
#include "printing/cuswindow.h"
#include "printing/invoice.h"
#include "session/money.h"

namespace kv::testing {
namespace {

using Op = RecordingPage::Op;

struct Placed {
  std::string text;
  int x, y;
  bool operator==(const Placed&) const = default;
};
std::ostream& operator<<(std::ostream& os, const Placed& p) {
  return os << "{\"" << p.text << "\", " << p.x << ", " << p.y << "}";
}

std::vector<Placed> placed(const RecordingPage& g, int page = 1) {
  std::vector<Placed> out;
  for (const auto& e : g.entries)
    if (e.op == Op::Text && e.page == page) out.push_back({e.text, e.x, e.y});
  return out;
}

std::vector<int> ruleHeights(const RecordingPage& g) {
  std::vector<int> out;
  for (const auto& e : g.of(Op::Line)) out.push_back(e.y);
  return out;
}

class Invoice : public PageTest {
 protected:
  void SetUp() override {
    PageTest::SetUp();
    fillSession();
  }
  const RecordingPage::Entry& entry(const RecordingPage& g, const std::string& text) {
    const auto* e = g.find(text);
    if (!e) throw std::runtime_error("not printed: " + text);
    return *e;
  }
};

TEST_F(Invoice, ThePageHoldsEveryLineAtItsPlace) {
  RecordingPage g;
  printing::PageLayout layout;
  printoutinvoice(&g, layout);
  const std::string note = std::string(79, 'a') + "b";
  const std::vector<Placed> expected = {
      {"Blue Room Invoice", 20, 40},
      {"1 Mill Lane Leeds Yorks LS1 1AA UK", 20, 55},
      {"Phone #: 0113 000 Mobile #: 07700 900", 20, 70},
      {"E-mail: desk@blueroom.test Web: www.blueroom.test", 20, 85},
      {"Project: Night Songs", 20, 110},
      {"Invoice date 16/12/2026", 20, 127},
      {"date", 20, 142},
      {"start", 85, 142},
      {"stop", 130, 142},
      {"used", 175, 142},
      {"description", 220, 142},
      {"01/12/26", 20, 162},
      {"10.00", 85, 162},
      {"12.30", 130, 162},
      {"02.30", 175, 162},
      {"Tracking drums", 220, 162},
      {"02/12/26", 20, 174},
      {"09.00", 85, 174},
      {"10.00", 130, 174},
      {"01.00", 175, 174},
      // The note is too long for its line and goes on below it, moving what follows down.
      {note.substr(0, 57), 220, 174},
      {note.substr(57), 220, 186},
      // Row 2 has times but no date, so it is left out.
      {"04/12/26", 20, 198},
      {"13.00", 85, 198},
      {"14.00", 130, 198},
      {"01.00", 175, 198},
      {"?", 220, 198},
      {"Hours & minutes used: 5.30", 20, 214},
      {"Hourly rate: 15.00", 220, 214},
      {"Stock used:", 20, 234},
      {"Adat", 120, 234},
      {"2", 220, 234},
      {"@ 005.00", 280, 234},
      {"Total: 010.00", 420, 234},
      {"Blank CD", 120, 246},
      {"4", 220, 246},
      {"@ 002.50", 280, 246},
      {"Total: 010.00", 420, 246},
      {"Stock Total: 0020.00", 383, 273},
      {"Flat rate fee if agreed: ", 305, 296},
      {"Invoice total: 120.00", 290, 331},
      {"Invoice to:", 20, 350},
      {"Acme Records Jo Bloggs", 20, 375},
      {"2 High St York N Yorks YO1 2BB UK", 20, 395},
      {"Please pay within 30 days. Thanks!", 20, 435},
  };
  EXPECT_EQ(placed(g), expected);
  EXPECT_EQ(ruleHeights(g), (std::vector<int>{147, 202, 219, 258, 281, 311, 338, 415}));
  EXPECT_EQ(g.page, 1) << "no counterfoil unless asked for";

  const auto& title = entry(g, "Blue Room Invoice");
  EXPECT_EQ(title.font, "Times");
  EXPECT_EQ(title.size, 24);
  EXPECT_TRUE(title.bold && title.italic);
  EXPECT_EQ(entry(g, "Invoice date 16/12/2026").size, 12);
  EXPECT_EQ(entry(g, "description").font, "Courier");
  EXPECT_EQ(entry(g, "Tracking drums").font, "Courier");
  EXPECT_EQ(entry(g, "Stock used:").font, "Times");
  const auto& total = entry(g, "Invoice total: 120.00");
  EXPECT_TRUE(total.bold);
  EXPECT_EQ(total.size, 18);
  EXPECT_EQ(entry(g, "Acme Records Jo Bloggs").size, 18);
  EXPECT_EQ(entry(g, "Please pay within 30 days. Thanks!").size, 12);
  EXPECT_FALSE(entry(g, "Please pay within 30 days. Thanks!").bold);
}

// The figures of the worked examples: net is studio time plus stock, each rounded on its own.
TEST_F(Invoice, TaxAndTotalFollowTheSettings) {
  struct Case {
    const char* studio;
    const char* stock;
    const char* addtax;
    const char* cid;
    const char* cs;
    const char* abn;
    const char* taxLine;  // "" when none
    const char* totalLine;
    int totalX;
    const char* printinvoicetotal;
  };
  const Case cases[] = {
      {"0100.00", "0020.00", "yes", "no", "£", "", "Tax @ 17.5%  21.00", "Invoice total including Tax:141.00", 150,
       "141"},
      {"0100.00", "0020.00", "no", "yes", "£", "", "", "Invoice total: £120.00", 290, "120"},
      {"0100.00", "0020.00", "yes", "yes", "£", "", "Vat @ 17.5%  £21.00", "Invoice total including Vat:£141.00", 150,
       "141"},
      {"0100.00", "0020.00", "yes", "yes", "$", "", "Tax @ 17.5%  $21.00", "Invoice total including Tax:$141.00", 150,
       "141"},
      {"0100.00", "0020.00", "yes", "yes", "€", "51 824 753 556", "gst @ 17.5%  €21.00",
       "Invoice total including gst:€141.00", 150, "141"},
      {"0010.10", "0000.00", "yes", "no", "", "", "Tax @ 17.5%  01.77", "Invoice total including Tax:11.87", 150,
       "11.87"},
      {"0000.00", "0000.00", "no", "no", "", "", "", "Invoice total: 00.00", 290, "0"},
      // Large amounts keep every cent.
      {"124659.44", "0000.00", "no", "yes", "£", "", "", "Invoice total: £124659.44", 290, "124659.44"},
      {"999999999.99", "0123.45", "no", "no", "", "", "", "Invoice total: 1000000123.44", 290, "1000000123.44"},
      // The tax is rounded to the cent first (175.175 up, though as binary doubles it falls below), and the
      // total is net plus that tax.
      {"1001.00", "0000.00", "yes", "yes", "£", "", "Vat @ 17.5%  £175.18", "Invoice total including Vat:£1176.18", 150,
       "1176.18"},
      {"0901.00", "0100.00", "yes", "no", "", "", "Tax @ 17.5%  175.18", "Invoice total including Tax:1176.18", 150,
       "1176.18"},
      {"-0050.00", "0000.00", "yes", "no", "", "", "Tax @ 17.5%  -08.75", "Invoice total including Tax:-58.75", 150,
       "-58.75"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.totalLine);
    setFigures(c.studio, c.stock);
    Module1::addtax = c.addtax;
    Module1::cid = c.cid;
    Module1::cs = c.cs;
    kv::prefswindow().abnfield().setText(c.abn);
    RecordingPage g;
    printing::PageLayout layout;
    printoutinvoice(&g, layout);
    const auto& total = entry(g, c.totalLine);
    EXPECT_EQ(total.x, c.totalX);
    if (*c.taxLine) {
      const auto& tax = entry(g, c.taxLine);
      EXPECT_EQ(tax.x, 356);
      EXPECT_EQ(total.y, tax.y + 12 + 15 + 5);
    } else {
      EXPECT_EQ(entry(g, "Flat rate fee if agreed: " + printing::pcs).y + 15 + 15 + 5, total.y);
    }
    EXPECT_EQ(printing::printinvoicetotal, c.printinvoicetotal);
    EXPECT_EQ(printing::pcs, TextEquals(c.cid, "yes") ? c.cs : "");
    // The rate stays a rate: the prefs file stores it.
    EXPECT_DOUBLE_EQ(Module1::at, 17.5);
  }
}

// An amount as printed ("-1176.18", "141", "11.8") in whole cents; a text that is no amount fails the test.
std::int64_t centsOf(std::string_view text) {
  const bool negative = !text.empty() && text.front() == '-';
  if (negative) text.remove_prefix(1);
  const std::size_t point = text.find('.');
  const std::string_view whole = text.substr(0, point);
  const std::string_view fraction = point == std::string_view::npos ? "" : text.substr(point + 1);
  const auto digitsOnly = [](std::string_view d) {
    return std::all_of(d.begin(), d.end(), [](char c) { return c >= '0' && c <= '9'; });
  };
  if (whole.empty() || fraction.size() > 2 || !digitsOnly(whole) || !digitsOnly(fraction)) {
    ADD_FAILURE() << "not an amount: " << text;
    return 0;
  }
  std::int64_t cents = std::stoll(std::string(whole)) * 100;
  if (!fraction.empty()) cents += std::stoll(std::string(fraction)) * (fraction.size() == 1 ? 10 : 1);
  return negative ? -cents : cents;
}

// The rest of the first text on the page that begins with `prefix`, or "?" when there is none.
std::string after(const RecordingPage& g, const std::string& prefix, int page) {
  for (const auto& e : g.entries)
    if (e.op == Op::Text && e.page == page && e.text.starts_with(prefix)) return e.text.substr(prefix.size());
  return "?";
}
std::string after(const std::vector<std::string>& lines, const std::string& prefix) {
  for (const auto& line : lines)
    if (line.starts_with(prefix)) return line.substr(prefix.size());
  return "?";
}

// The invoice, its counterfoil, the receipt and the export all print the same tax and total, and the
// figures add up: studio time plus stock is the net, the tax is the net's percentage rounded to the cent
// (half a cent away from zero), and net plus tax is the total. Swept over every cent around a thousand and
// over amounts of every size from a cent to hundreds of millions, some below zero (paid more than
// billed), without tax and at whole and fractional rates.
TEST_F(Invoice, EveryMoneyDocumentTellsTheSameFiguresAndTheyAddUp) {
  // The dated rows and their notes come out the same whatever the figures (ThePageHoldsEveryLineAtItsPlace
  // reads them) and took most of every print of the sweep: its documents go without them.
  for (int row = 0; row < Module1::kDateRows; ++row) w().date1(row).setText("");
  Module1::cut = "yes";
  Module1::cid = "yes";
  Module1::cs = "£";
  struct Rate {
    const char* text;                     // "" for no tax
    std::int64_t numerator, denominator;  // tax = net x numerator / denominator
  };
  const Rate rates[] = {{"", 0, 1},      {"17.5", 175, 1000}, {"10", 10, 100},
                        {"15", 15, 100}, {"20", 20, 100},     {"8.25", 825, 10000}};
  std::vector<std::int64_t> nets;
  for (std::int64_t c = 99'000; c < 103'000; ++c) nets.push_back(c);
  std::uint64_t seed = 0x5eed;
  for (int i = 0; i < 8'000; ++i) {
    seed = seed * 6364136223846793005ULL + 1442695040888963407ULL;
    std::int64_t limit = 10;
    for (int digits = 1 + static_cast<int>((seed >> 40) % 13); digits > 1; --digits) limit *= 10;
    const auto net = static_cast<std::int64_t>((seed >> 8) % static_cast<std::uint64_t>(limit));
    nets.push_back(i % 10 == 0 ? -net : net);
  }

  int failures = 0;
  const auto check = [&failures](bool ok, const std::string& what) {
    if (!ok && ++failures <= 5) ADD_FAILURE() << what;
  };
  for (const Rate& rate : rates) {
    const bool withTax = *rate.text;
    Module1::addtax = withTax ? "yes" : "no";
    kv::prefswindow().addtaxfield().setText(rate.text);
    const std::string taxPrefix = std::string("Vat @ ") + rate.text + "%  £";
    for (const std::int64_t net : nets) {
      const std::int64_t stock = net > 0 ? net % 50'000 : 0;
      setFigures(money::text(net - stock, 4), money::text(stock, 4));
      RecordingPage invoice, receipt;
      printing::PageLayout invoiceLayout, receiptLayout;
      printoutinvoice(&invoice, invoiceLayout);
      printreceipt(&receipt, receiptLayout);
      const std::vector<std::string> exported = invoiceExportLines();

      const std::string case_ =
          (withTax ? std::string("rate ") + rate.text : std::string("no tax")) + ", net " + money::text(net, 1);
      const std::string total = after(exported, "Invoice total: £");
      check(after(invoice, withTax ? "Invoice total including Vat:£" : "Invoice total: £", 1) == total,
            case_ + ": invoice total");
      check(after(invoice, "Invoice total: £", 2) == total, case_ + ": counterfoil total");
      check(after(receipt, withTax ? "Receipt total including Vat:£" : "Receipt total: £", 1) == total,
            case_ + ": receipt total");
      check(centsOf(printing::printinvoicetotal) == centsOf(total), case_ + ": kept total");

      const std::int64_t printedNet =
          centsOf(after(exported, "Studio time £")) + centsOf(after(exported, "Stock Total: £"));
      check(printedNet == net, case_ + ": exported studio time and stock");
      std::int64_t tax = 0;
      if (withTax) {
        const std::string taxText = after(exported, taxPrefix);
        check(after(invoice, taxPrefix, 1) == taxText, case_ + ": invoice tax");
        check(after(receipt, taxPrefix, 1) == taxText, case_ + ": receipt tax");
        tax = centsOf(taxText);
        // |tax - exact| is at most half a cent, and exactly half only when the tax lies further from zero.
        const std::int64_t exact = net * rate.numerator, taxed = tax * rate.denominator;
        const std::int64_t off = std::llabs(taxed - exact);
        check(2 * off < rate.denominator || (2 * off == rate.denominator && std::llabs(taxed) > std::llabs(exact)),
              case_ + ": tax " + taxText);
      }
      check(printedNet + tax == centsOf(total), case_ + ": net + tax != total " + total);
    }
  }
  EXPECT_EQ(failures, 0);
}

TEST_F(Invoice, TheTaxAmountIsKeptApartFromTheRate) {
  Module1::addtax = "yes";
  RecordingPage first;
  printing::PageLayout layout;
  printoutinvoice(&first, layout);
  EXPECT_DOUBLE_EQ(printing::taxamount, 21);
  EXPECT_DOUBLE_EQ(Module1::at, 17.5);
  // A second print with tax taxes at the rate again, not at the last amount and not on the last total: it
  // prints the first one's tax and total, 17.5% of the net of 120.00 added once.
  RecordingPage again;
  printing::PageLayout againLayout;
  printoutinvoice(&again, againLayout);
  for (const RecordingPage* g : {&first, &again}) {
    SCOPED_TRACE(g == &first ? "first print" : "second print");
    EXPECT_EQ(after(*g, "Tax @ 17.5%  ", 1), "21.00");
    EXPECT_EQ(after(*g, "Invoice total including Tax:", 1), "141.00");
  }
  EXPECT_DOUBLE_EQ(printing::taxamount, 21);
  EXPECT_DOUBLE_EQ(Module1::at, 17.5);
}

TEST_F(Invoice, AnAbnNumberMakesATaxInvoice) {
  kv::prefswindow().abnfield().setText("51 824");
  kv::prefswindow().labelfield().setText("Bill");
  RecordingPage g;
  printing::PageLayout layout;
  printoutinvoice(&g, layout);
  EXPECT_EQ(g.texts().front(), "Blue Room - Tax Invoice");
  EXPECT_EQ(entry(g, "ABN__: 51 824").x, 370);
  EXPECT_EQ(entry(g, "ABN__: 51 824").y, entry(g, "Invoice date 16/12/2026").y);

  kv::prefswindow().abnfield().setText("");
  RecordingPage plain;
  printing::PageLayout plainLayout;
  printoutinvoice(&plain, plainLayout);
  EXPECT_EQ(plain.texts().front(), "Blue Room Bill");
}

TEST_F(Invoice, LongNotesWrapWhileTheTableHasRoomThenAreCut) {
  // Each note takes two lines in the time table. A full table of twenty rows has no room
  // for second lines, so there every note is cut at the right margin; with fewer rows the room that the
  // empty rows leave is used up first by the earlier rows.
  struct Case {
    int rows, wrapped;
  };
  for (const Case& c : {Case{3, 3}, Case{18, 2}, Case{20, 0}}) {
    SCOPED_TRACE(c.rows);
    for (int r = 0; r < Module1::kDateRows; ++r) {
      w().date1(r).setText(r < c.rows ? "01/12/26" : "");
      Module1::inf[static_cast<std::size_t>(r)] = std::string(50, 'n') + " tail of the note";
    }
    for (const char* receipt : {"", "receipt"}) {
      RecordingPage g;
      printing::PageLayout layout;
      receipt[0] ? printreceipt(&g, layout) : printoutinvoice(&g, layout);
      int secondLines = 0, cut = 0;
      int lastRowY = 0;
      for (const auto& e : g.entries) {
        if (e.op != Op::Text) continue;
        if (e.x == 220) {
          EXPECT_LE(RecordingPage::rightEnd(e), printing::kRightMargin) << e.text;
        }
        if (e.text == "01/12/26") lastRowY = e.y;
        if (e.x == 220 && e.text == "of the note") ++secondLines;
        if (e.x == 220 && e.text.ends_with("...")) ++cut;
      }
      EXPECT_EQ(secondLines, c.wrapped);
      EXPECT_EQ(cut, c.rows - c.wrapped);
      // The table never runs lower than a full table of one-line rows would.
      EXPECT_LE(lastRowY, 162 + 12 * (Module1::kDateRows - 1));
    }
  }
}

TEST_F(Invoice, TheLinesBelowTheHeadingStartBelowTheLogo) {
  kv::cuswindow().logo = std::make_shared<SizedPicture>(300, 200);
  Module1::path = "/pictures/logo.png";
  for (const char* at : {"left", "right"}) {
    SCOPED_TRACE(at);
    Module1::logop = at;
    RecordingPage g;
    printing::PageLayout layout;
    printoutinvoice(&g, layout);
    const auto logo = g.of(Op::Picture);
    ASSERT_EQ(logo.size(), 1u);
    const int foot = logo[0].y + logo[0].y2;
    EXPECT_EQ(foot, 120);
    // The project line's tallest letters stand below the foot, and the lines after it follow on.
    EXPECT_GE(entry(g, "Project: Night Songs").y - 18, foot);
    EXPECT_GT(entry(g, "Invoice date 16/12/2026").y, entry(g, "Project: Night Songs").y);
    // The heading's texts keep clear of the logo.
    for (const auto& e : g.entries)
      if (e.op == Op::Text && e.y - e.size < foot && e.y > logo[0].y) {
        if (logo[0].x < 100) {
          EXPECT_GE(e.x, logo[0].x + logo[0].x2) << e.text;
        } else {
          EXPECT_LE(RecordingPage::rightEnd(e), logo[0].x) << e.text;
        }
      }
  }
}

TEST_F(Invoice, NoStockLeavesTheStockBlockOut) {
  for (int item = 0; item < 5; ++item) w().stockCount(item).setText("");
  setFigures("0100.00", "0000.00");
  RecordingPage g;
  printing::PageLayout layout;
  printoutinvoice(&g, layout);
  for (const char* gone : {"Stock used:", "Adat", "Stock Total: 0000.00"}) EXPECT_EQ(g.find(gone), nullptr) << gone;
  // The rule under the stock falls on the hours rule (the fixture's long note takes two lines above).
  const auto rules = ruleHeights(g);
  EXPECT_EQ(rules[2], 219);
  EXPECT_EQ(rules[3], 219);
  EXPECT_EQ(entry(g, "Flat rate fee if agreed: ").y, 234);
}

TEST_F(Invoice, TheShortStockRuleLiesTwoBelowTheZipRowAndTwelveBelowAnyOther) {
  struct Case {
    int lastItem;
    int gap;
  };
  for (const Case& c : {Case{4, 2}, Case{3, 12}}) {
    SCOPED_TRACE(c.lastItem);
    for (int item = 0; item < 5; ++item) w().stockCount(item).setText(item == c.lastItem ? "1" : "");
    setFigures("0100.00", "0003.00");
    RecordingPage g;
    printing::PageLayout layout;
    printoutinvoice(&g, layout);
    const auto shortRule =
        std::find_if(g.entries.begin(), g.entries.end(), [](const auto& e) { return e.op == Op::Line && e.x == 400; });
    ASSERT_NE(shortRule, g.entries.end());
    EXPECT_EQ(shortRule->y, 234 + c.gap);
    EXPECT_EQ(entry(g, "Stock used:").y, 234);
  }
}

TEST_F(Invoice, WithoutAProjectTheLinesKeepTheirPlacesInSize10) {
  w().projectname().setText("");
  Module1::piin = "no";
  RecordingPage g;
  printing::PageLayout layout;
  printoutinvoice(&g, layout);
  EXPECT_EQ(g.texts().at(1), "Invoice date 16/12/2026");
  EXPECT_EQ(entry(g, "Invoice date 16/12/2026").y, 110);
  EXPECT_EQ(entry(g, "Invoice date 16/12/2026").size, 10);
  EXPECT_EQ(entry(g, "Tracking drums").size, 10);
  EXPECT_EQ(entry(g, "Hourly rate: 15.00").size, 10);
}

TEST_F(Invoice, ALeftLogoMovesOnlyTheTitleAndAddress) {
  Module1::logop = "left";
  RecordingPage g;
  printing::PageLayout layout;
  printoutinvoice(&g, layout);
  EXPECT_EQ(entry(g, "Blue Room Invoice").x, 185);
  EXPECT_EQ(entry(g, "1 Mill Lane Leeds Yorks LS1 1AA UK").x, 185);
  EXPECT_EQ(entry(g, "Project: Night Songs").x, 20);
  EXPECT_EQ(layout.lleft, 20);
}

TEST_F(Invoice, TheCounterfoilPageNeverNamesTheTax) {
  Module1::cut = "yes";
  Module1::addtax = "yes";
  RecordingPage g;
  printing::PageLayout layout;
  printoutinvoice(&g, layout);
  EXPECT_EQ(g.page, 2);
  EXPECT_EQ(placed(g, 2), (std::vector<Placed>{
                              {"Duplicate for your records...", 10, 20},
                              {"Project: Night Songs", 20, 40},
                              {"Invoice date 16/12/2026", 10, 57},
                              {"Acme Records Jo Bloggs", 20, 77},
                              // Clear of the 18-point client line above it.
                              {"2 High St York N Yorks YO1 2BB UK", 20, 94},
                              {"Invoice total: 141.00", 300, 111},
                          }));
  const auto& total = g.entries.back();
  EXPECT_EQ(total.size, 12);
  EXPECT_FALSE(total.bold);
  EXPECT_EQ(g.entries[g.entries.size() - 3].size, 18);

  // The project line is there even without a project name.
  w().projectname().setText("");
  RecordingPage empty;
  printing::PageLayout emptyLayout;
  printoutinvoice(&empty, emptyLayout);
  EXPECT_EQ(empty.texts(2).at(1), "Project: ");
}

TEST_F(Invoice, WithoutAPageItSaysSoAndKeepsTheLastTotal) {
  printing::printinvoicetotal = "99";
  printing::PageLayout layout;
  Module1::cid = "yes";
  Module1::cs = "$";
  printoutinvoice(nullptr, layout);
  EXPECT_EQ(hs->messages, (std::vector<std::string>{"Cant find the printer!"}));
  EXPECT_EQ(printing::printinvoicetotal, "99");
  EXPECT_EQ(printing::pcs, "$");
  printreceipt(nullptr, layout);
  EXPECT_EQ(hs->messages.size(), 2u);
}

TEST_F(Invoice, TheReceiptEndsWithTwoSignatures) {
  Module1::cut = "yes";
  Module1::addtax = "yes";
  kv::prefswindow().abnfield().setText("51 824");
  RecordingPage g;
  printing::PageLayout layout;
  printreceipt(&g, layout);
  EXPECT_EQ(g.page, 1) << "a receipt has no counterfoil";
  const auto texts = g.texts();
  EXPECT_EQ(texts.front(), "Blue Room Receipt");
  EXPECT_EQ(entry(g, "        date 16/12/2026").y, 127);
  EXPECT_NE(g.find("ABN__: 51 824"), nullptr);
  const auto& total = entry(g, "Receipt total including gst:141.00");
  EXPECT_EQ(total.x, 150);
  EXPECT_EQ(std::vector<std::string>(texts.end() - 2, texts.end()),
            (std::vector<std::string>{"Signed: " + std::string(84, '.'), "Client: " + std::string(86, '.')}));
  const auto& signed_ = entry(g, "Signed: " + std::string(84, '.'));
  EXPECT_EQ(signed_.x, 50);
  // Total at t + 5; then t += 12 and 12 and 50.
  EXPECT_EQ(signed_.y, total.y - 5 + 12 + 12 + 50);
  EXPECT_EQ(entry(g, "Client: " + std::string(86, '.')).y, signed_.y + 50);
  EXPECT_EQ(g.find("Invoice to:"), nullptr);
  EXPECT_EQ(g.find("Please pay within 30 days. Thanks!"), nullptr);

  Module1::addtax = "no";
  RecordingPage plain;
  printing::PageLayout plainLayout;
  printreceipt(&plain, plainLayout);
  EXPECT_EQ(entry(plain, "Receipt total: 120.00").x, 290);
}

}  // namespace
}  // namespace kv::testing
