#pragma once
// The bare reference of the print benchmarks: a document's own drawing, recorded once on a RecordingPage,
// replayed straight onto a QPdfWriter and QPainter: the same strings in the same fonts at the same places, the
// same lines and boxes, and the same pages, with nothing of the program between them.
#include <QFont>
#include <QPageLayout>
#include <QPageSize>
#include <QPainter>
#include <QPdfWriter>
#include <filesystem>

#include "platform/graphics.h"
#include "platform/qt/qtpage.h"

namespace kvbench {

inline void drawBare(const kv::RecordingPage& recorded, const std::filesystem::path& pdf) {
  QPdfWriter writer(QString::fromStdString(pdf.string()));
  writer.setPageLayout(
      QPageLayout(QPageSize(QPageSize::A4), QPageLayout::Portrait, QMarginsF(18, 18, 18, 18), QPageLayout::Point));
  writer.setResolution(72);
  QPainter painter(&writer);
  int page = 1;
  for (const auto& e : recorded.entries) {
    while (page < e.page) {
      writer.newPage();
      ++page;
    }
    switch (e.op) {
      case kv::RecordingPage::Op::Text:
        painter.setFont(kv::qt::pinnedFont(kv::Font{e.font, e.size, e.bold, e.italic}));
        painter.setPen(QColor(e.color.r, e.color.g, e.color.b));
        painter.drawText(QPointF(e.x, e.y), QString::fromStdString(e.text));
        break;
      case kv::RecordingPage::Op::Line:
        painter.drawLine(QPointF(e.x, e.y), QPointF(e.x2, e.y2));
        break;
      case kv::RecordingPage::Op::Fill:
        painter.fillRect(QRectF(e.x, e.y, e.x2, e.y2), QColor(e.color.r, e.color.g, e.color.b));
        break;
      default:
        painter.drawRect(QRectF(e.x, e.y, e.x2, e.y2));
        break;
    }
  }
}

}  // namespace kvbench
