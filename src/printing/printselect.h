#pragma once
// The print selector: any of nine documents of the session, or all of them, printed one after another in
// one print job.
#include <array>
#include <string>

#include "platform/application.h"
#include "platform/control.h"
#include "platform/graphics.h"
#include "platform/window.h"
#include "printing/pagelayout.h"

namespace kv::win {

class PrintSelect final : public Window {
 public:
  // ---- batches over the songs ----
  void tracksheets(Graphics& g, printing::PageLayout& layout);
  void midisettings(Graphics& g, printing::PageLayout& layout);
  void peoplenames(Graphics& g, printing::PageLayout& layout);
  void songlyrics(Graphics& g, printing::PageLayout& layout);

  // ---- events ----
  bool KeyDown(const std::string& key) override;
  void Activate() override;
  void cancel_Action();
  void goprintbutton_Action();
  void Canvas1_Paint();
  void allbutt_Action();

  CheckBox& psbutt(int i) { return get<CheckBox>("psbutt", i); }
  StaticText& l(int i) { return get<StaticText>("l", i); }
  BevelButton& allbutt() { return get<BevelButton>("allbutt"); }
  PushButton& cancel() { return get<PushButton>("cancel"); }
  PushButton& goprintbutton() { return get<PushButton>("goprintbutton"); }
  Canvas& Canvas1() { return get<Canvas>("Canvas1"); }

 private:
  friend class WindowSlot<PrintSelect>;
  PrintSelect();
};

}  // namespace kv::win

namespace kv {

win::PrintSelect& PrintSelect();

// A print job's page that ends a page only when something is drawn after it, so that a document that
// draws nothing costs no sheet and no empty sheet ever leaves the printer at the end of a job.
class JobPage final : public Graphics {
 public:
  explicit JobPage(Graphics& page) : page_(page) {}
  void drawString(const std::string& text, int x, int y) override;
  void drawLine(int x1, int y1, int x2, int y2) override;
  void drawRect(int x, int y, int width, int height) override;
  void fillRect(int x, int y, int width, int height) override;
  void drawPicture(const Picture& picture, int x, int y, int width = -1, int height = -1) override;
  void nextPage() override { pending_ = drawn_; }
  double stringWidth(const std::string& text) override;
  std::vector<LaidLine> layOut(const StyledText& text, int width) override;

 private:
  // Passes the text state on and starts the page asked for, before anything is drawn.
  Graphics& ready();
  Graphics& page_;
  bool drawn_ = false, pending_ = false;
};

}  // namespace kv
