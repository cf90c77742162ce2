#pragma once
// The session's money documents: the invoice (with its counterfoil page when that switch is on), the
// receipt, and the invoice written out as a text file.
#include <string>

#include "platform/graphics.h"

namespace kv {

// The money of an invoice, worked out afresh from the main window's figures and the tax settings.
struct InvoiceFigures {
  double net = 0;    // studio time plus stock, as the main window shows them
  double tax = 0;    // the tax amount, 0 unless tax is added
  double total = 0;  // net plus the tax
  std::string pcs;   // the currency prefix before every amount
  std::string taxword;
};
// `gst`: a page names the tax "gst" when the studio has an ABN number; the export never does.
InvoiceFigures invoiceFigures(bool gst);

// Money in the invoice's "00.00" form: rounded to the cent, at least two digits before the point.
std::string moneyText(double amount);

// Print on the page given; without a page they show "Cant find the printer!" and draw nothing.
void printoutinvoice(Graphics* g);
void printreceipt(Graphics* g);

// Asks for a file and writes the invoice into it, one item a line; a cancelled dialog writes nothing.
// (The name the invoice export goes by is a keyword of the language.)
void exportinvoice();

}  // namespace kv
