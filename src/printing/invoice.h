#pragma once
// The session's money documents: the invoice (with its counterfoil page when that switch is on), the
// receipt, and the invoice written out as a text file.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/graphics.h"
#include "printing/pagelayout.h"

namespace kv {

// The money of an invoice in whole cents, worked out afresh from the main window's figures and the tax
// settings. The tax is rounded to the cent before the total is made of it, so that every page and the
// export print a net, a tax and a total that add up.
struct InvoiceFigures {
  std::int64_t net = 0;    // studio time plus stock, as the main window shows them
  std::int64_t tax = 0;    // the tax amount, 0 unless tax is added
  std::int64_t total = 0;  // net plus the tax
  std::string pcs;         // the currency prefix before every amount
  std::string taxword;
};
// `gst`: a page names the tax "gst" when the studio has an ABN number; the export never does.
InvoiceFigures invoiceFigures(bool gst);

// Print on the page given, in the print job whose layout is given; without a page they show "Cant find the
// printer!" and draw nothing.
void printoutinvoice(Graphics* g, printing::PageLayout& layout);
void printreceipt(Graphics* g, printing::PageLayout& layout);

// Asks for a file and writes the invoice into it, one item a line; a cancelled dialog writes nothing.
// (The name the invoice export goes by is a keyword of the language.)
void exportinvoice();
// The lines the export writes, as the session and the settings stand; sets `pcs` as the export does.
std::vector<std::string> invoiceExportLines();

}  // namespace kv
