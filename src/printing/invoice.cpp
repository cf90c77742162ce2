#include "printing/invoice.h"

#include <algorithm>
#include <array>
#include <filesystem>

#include "app/module1.h"
#include "platform/application.h"
#include "platform/strings.h"
#include "platform/textfile.h"
#include "prefs/prefswindow.h"
#include "printing/pagelayout.h"
#include "session/kvwindow.h"
#include "session/money.h"

namespace kv {

using printing::drawCut;
using printing::drawLines;
using printing::drawLogo;
using printing::drawTitle;
using printing::kRightMargin;
using printing::logoFoot;
using printing::PageLayout;
using printing::wrapLines;

namespace {

bool on(const std::string& flag) { return TextEquals(flag, "yes"); }

std::string shortDate() { return services().shortDate(services().now()); }

// An amount as the invoice prints it: at least two digits before the point, two after it.
std::string amountText(std::int64_t cents) { return money::text(cents, 2); }

StaticText& stockName(int item) {
  static constexpr std::array<const char*, win::kvwindow::kStockItems> kNames = {"adatname", "datname", "cassname",
                                                                                 "cdname", "zipname"};
  return kv::kvwindow().get<StaticText>(kNames[static_cast<std::size_t>(item)]);
}

std::string clientAddress() {
  auto& w = kv::kvwindow();
  return w.clientstreet().text() + " " + w.clientcity().text() + " " + w.clientcounty().text() + " " +
         w.clientcode().text() + " " + w.clientcountry().text();
}

enum class Document { Invoice, Receipt };

// The studio's title and address beside the logo, then, from the page's left margin on, the project and
// the date.
void moneyHeading(Graphics& g, PageLayout& layout, int logoX, bool receipt) {
  auto& w = kv::kvwindow();
  auto& p = kv::prefswindow();
  int& t = layout.ttop;
  g.textFont = "Times";
  g.textSize = 24;
  g.bold = true;
  g.italic = true;
  std::string title = p.mystudioname().text() + " " + p.labelfield().text();
  if (receipt)
    title = p.mystudioname().text() + " Receipt";
  else if (!p.abnfield().text().empty())
    title = p.mystudioname().text() + " - Tax Invoice";
  const int right = layout.headingRight(logoX);
  drawTitle(g, title, layout.lleft, 40, right);
  g.bold = false;
  g.italic = false;
  g.textSize = 10;
  t += 15;
  if (on(Module1::piin)) {
    const std::string lines[] = {
        p.mystreet().text() + " " + p.mycity().text() + " " + p.mycounty().text() + " " + p.mycode().text() + " " +
            p.mycountry().text(),
        p.St(10).caption() + ": " + p.myphone().text() + " " + p.St(11).caption() + ": " + p.mymobile().text(),
        p.St(12).caption() + ": " + p.myemail().text() + " " + p.St(13).caption() + ": " + p.mywebsite().text(),
    };
    for (const std::string& line : lines) {
      drawCut(g, line, layout.lleft, t, right);
      t += 15;
    }
  } else {
    t += 45;
  }

  layout.lleft = 20;
  t += 10;
  // The lines below the heading start below the logo's foot, however tall the logo.
  t = std::max(t, logoFoot() + 20);
  if (!w.projectname().text().empty()) {
    g.textSize = 18;
    drawCut(g, w.project().caption() + ": " + w.projectname().text(), layout.lleft, t);
    g.textSize = 12;
    t += 17;
  }
  g.drawString((receipt ? "        date " : "Invoice date ") + shortDate(), layout.lleft, t);
  if (!p.abnfield().text().empty()) drawCut(g, "ABN__: " + p.abnfield().text(), layout.lleft + 350, t);
  t += 15;
}

// The dated rows of the session with their notes, then the hours used at the hourly rate.
void timeTable(Graphics& g, PageLayout& layout, const std::string& pcs) {
  auto& w = kv::kvwindow();
  int& t = layout.ttop;
  g.textFont = "Courier";
  const int columns[] = {layout.lleft, layout.lleft + 65, layout.lleft + 110, layout.lleft + 155, layout.lleft + 200};
  const char* headings[] = {"date", "start", "stop", "used", "description"};
  for (int c = 0; c < 5; ++c) g.drawString(headings[c], columns[c], t);
  t += 5;
  g.drawLine(20, t, 550, t);
  t += 15;
  // A note too long for its line goes on below it as long as the table takes no more room than a full
  // table of one-line rows, for which the rest of the page is laid out; after that notes are cut.
  int room = 0;
  for (int row = 0; row < Module1::kDateRows; ++row)
    if (w.date1(row).text().empty()) room += 12;
  for (int row = 0; row < Module1::kDateRows; ++row) {
    if (w.date1(row).text().empty()) continue;
    g.drawString(w.date1(row).text(), columns[0], t);
    g.drawString(w.starttime1(row).text(), columns[1], t);
    g.drawString(w.stoptime1(row).text(), columns[2], t);
    g.drawString(w.total1(row).text(), columns[3], t);
    drawLines(g,
              wrapLines(g, Left(Module1::inf[static_cast<std::size_t>(row)], 80), kRightMargin - columns[4], room, 12),
              columns[4], t, 12);
    t += 12;
  }
  g.textFont = "Times";
  t -= 8;
  g.drawLine(20, t, 550, t);
  t += 12;

  g.drawString("Hours & minutes used: " + w.showtotalhours().text(), layout.lleft, t);
  g.drawString("Hourly rate: " + pcs + w.hourlyrate().text(), layout.lleft + 200, t);
  t += 5;
  g.drawLine(20, t, 550, t);
}

// The stock used item by item with its total, left out when none was.
void stockUsed(Graphics& g, PageLayout& layout, const std::string& pcs) {
  auto& w = kv::kvwindow();
  int& t = layout.ttop;
  if (w.showtotalstock().text() == "0000.00") return;
  t += 15;
  g.drawString("Stock used:", layout.lleft, t);
  for (int item = 0; item < win::kvwindow::kStockItems; ++item) {
    if (w.stockCount(item).text().empty()) continue;
    g.drawString(stockName(item).caption(), layout.lleft + 100, t);
    g.drawString(w.stockCount(item).text(), layout.lleft + 200, t);
    g.drawString("@ " + pcs + w.stockCost(item).text(), 280, t);
    g.drawString("Total: " + pcs + w.stockCostTotal(item).text(), layout.lleft + 400, t);
    t += item == win::kvwindow::kStockItems - 1 ? 2 : 12;
  }
  g.drawLine(400, t, 550, t);
  t += 15;
  g.drawString("Stock Total: " + pcs + w.showtotalstock().text(), layout.lleft + 363, t);
  t += 8;
}

// The flat fee, the tax when it is added, and the total; the total and the tax are kept as the last printed.
void moneyTotals(Graphics& g, PageLayout& layout, const InvoiceFigures& f, bool receipt) {
  auto& w = kv::kvwindow();
  const std::string& pcs = f.pcs;
  int& t = layout.ttop;
  g.drawLine(20, t, 550, t);
  t += 15;
  g.drawString("Flat rate fee if agreed: " + pcs + w.flatfee().text(), 305, t);
  t += 15;

  const bool withTax = on(Module1::addtax);
  printing::printinvoicetotal = money::plain(f.total);
  if (withTax) {
    printing::taxamount = static_cast<double>(f.tax) / 100;
    g.drawString(f.taxword + " @ " + kv::prefswindow().addtaxfield().text() + "%  " + pcs + amountText(f.tax), 356, t);
    t += 12;
  }
  g.drawLine(20, t, 550, t);
  t += 15;
  g.bold = true;
  g.textSize = 18;
  const std::string word = receipt ? "Receipt total" : "Invoice total";
  const std::string amount = amountText(f.total);
  if (withTax)
    g.drawString(word + " including " + f.taxword + ":" + pcs + amount, 150, t + 5);
  else
    g.drawString(word + ": " + pcs + amount, 290, t + 5);
  g.bold = false;
  g.textSize = 12;
  t += 12;
  g.drawLine(20, t, 550, t);
  t += 12;
}

// The receipt's lines for the studio's and the client's signatures.
void signatureLines(Graphics& g, PageLayout& layout) {
  int& t = layout.ttop;
  t += 50;
  g.drawString("Signed: " + std::string(84, '.'), 50, t);
  t += 50;
  g.drawString("Client: " + std::string(86, '.'), 50, t);
}

// Who the invoice is to, and the studio's own closing text.
void clientBlock(Graphics& g, PageLayout& layout) {
  auto& w = kv::kvwindow();
  int& t = layout.ttop;
  g.drawString("Invoice to:", layout.lleft, t);
  t += 25;
  g.textSize = 18;
  drawCut(g, w.companyname().text() + " " + w.clientname().text(), layout.lleft, t);
  g.textSize = 12;
  t += 20;
  drawCut(g, clientAddress(), layout.lleft, t);
  t += 20;
  g.drawLine(20, t, 550, t);
  t += 20;
  drawCut(g, kv::prefswindow().addtext().text(), layout.lleft, t);
}

// A page of its own with a short duplicate of the invoice for the studio's records.
void counterfoil(Graphics& g, PageLayout& layout, const InvoiceFigures& f) {
  auto& w = kv::kvwindow();
  int& t = layout.ttop;
  g.nextPage();
  t = 20;
  g.drawString("Duplicate for your records...", 10, 20);
  t += 20;
  g.textSize = 18;
  drawCut(g, w.project().caption() + ": " + w.projectname().text(), 20, t);
  g.textSize = 12;
  t += 17;
  g.drawString("Invoice date " + shortDate(), 10, t);
  t += 20;
  g.textSize = 18;
  drawCut(g, w.companyname().text() + " " + w.clientname().text(), 20, t);
  g.textSize = 12;
  // The address keeps clear of the tall client line above it.
  t += 17;
  drawCut(g, clientAddress(), 20, t);
  t += 12;
  g.drawString("Invoice total: " + f.pcs + amountText(f.total), 300, t + 5);
}

void printMoneyPage(Graphics* g, Document doc, PageLayout& layout) {
  const bool receipt = doc == Document::Receipt;

  // The figures and the logo's place come first, page or no page.
  Module1::at = Val(kv::prefswindow().addtaxfield().text());
  const InvoiceFigures f = invoiceFigures(true);
  printing::pcs = f.pcs;
  const int logoX = layout.placeLogo(185, 20);
  layout.ttop = 40;
  if (!g) {
    services().message("Cant find the printer!");
    return;
  }

  drawLogo(*g, logoX);
  moneyHeading(*g, layout, logoX, receipt);
  timeTable(*g, layout, f.pcs);
  stockUsed(*g, layout, f.pcs);
  moneyTotals(*g, layout, f, receipt);
  if (receipt) {
    signatureLines(*g, layout);
    return;
  }
  clientBlock(*g, layout);
  if (on(Module1::cut)) counterfoil(*g, layout, f);
}

}  // namespace

InvoiceFigures invoiceFigures(bool gst) {
  auto& w = kv::kvwindow();
  auto& p = kv::prefswindow();
  InvoiceFigures f;
  f.net = money::add(money::toCents(Val(w.showstudiotime().text())), money::toCents(Val(w.showtotalstock().text())));
  const bool currency = on(Module1::cid);
  f.pcs = currency ? Module1::cs : std::string();
  f.taxword = currency && Module1::cs == "£" ? "Vat" : "Tax";
  if (gst && !p.abnfield().text().empty()) f.taxword = "gst";
  if (on(Module1::addtax)) f.tax = money::percentOf(f.net, Val(p.addtaxfield().text()));
  f.total = money::add(f.net, f.tax);
  return f;
}

void printoutinvoice(Graphics* g, PageLayout& layout) { printMoneyPage(g, Document::Invoice, layout); }

void printreceipt(Graphics* g, PageLayout& layout) { printMoneyPage(g, Document::Receipt, layout); }

void exportinvoice() {
  const auto chosen = services().chooseSaveFile("", "Untitled", {FileType{"Text file", {"txt"}}});
  if (!chosen) return;
  // Written whole or not at all, and a file that cannot be written is said so.
  if (!writeFileAtomic(*chosen, joinLines(invoiceExportLines()))) {
    services().beep();
    services().message("Invoice not exported: " + chosen->filename().string() + " could not be written.");
  }
}

std::vector<std::string> invoiceExportLines() {
  auto& w = kv::kvwindow();
  auto& p = kv::prefswindow();
  const InvoiceFigures f = invoiceFigures(false);
  printing::pcs = f.pcs;
  const std::string& pcs = f.pcs;

  std::vector<std::string> lines = {
      "invoice date " + shortDate(),
      "Total hours " + w.showtotalhours().text(),
      "Hourly rate " + w.hourlyrate().text(),
      "Studio time " + pcs + w.showstudiotime().text(),
  };
  for (int item = 0; item < win::kvwindow::kStockItems; ++item) {
    lines.push_back(stockName(item).caption());
    lines.push_back(w.stockCount(item).text() + " @ " + pcs + w.stockCost(item).text());
    lines.push_back("Total: " + pcs + w.stockCostTotal(item).text());
  }
  lines.push_back("Stock Total: " + pcs + w.showtotalstock().text());
  lines.push_back("Flat rate fee if agreed: " + pcs + w.flatfee().text());
  if (on(Module1::addtax))
    lines.push_back(f.taxword + " @ " + p.addtaxfield().text() + "%  " + pcs + amountText(f.tax));
  lines.push_back("Invoice total: " + pcs + amountText(f.total));
  lines.push_back("Invoice to:");
  lines.push_back(w.companyname().text() + " - " + w.clientname().text());
  lines.push_back(clientAddress());
  return lines;
}

}  // namespace kv
