#pragma once
// The application's style: the platform's own, with the few icons that widgets ask for as they are built
// drawn here rather than read from image files, and Fusion's group box frame read as the PNG it is.
#include <QColor>
#include <QPixmap>
#include <QProxyStyle>

namespace kv::qt {

// A picture known to be a PNG, read as one: a reader left to find the format asks every image format
// plugin the system has, loading them all.
QPixmap readPng(const QString& path);

// How well text in one colour reads on the other: the ratio of their relative luminances (each plus 0.05),
// from 1 (the same) to 21 (black on white). 4.5 is the least that normal-sized text needs.
double contrastRatio(const QColor& a, const QColor& b);
inline constexpr double kReadableContrast = 4.5;

// Fusion's own picture of a group box frame, which the style draws as Fusion does.
inline constexpr auto kFusionGroupBox = ":/qt-project.org/styles/commonstyle/images/fusion_groupbox.png";

class AppStyle final : public QProxyStyle {
 public:
  // While one lives, the style has `box` drop its list down under itself instead of popping it up over
  // itself, which makes Qt measure only the rows a drop-down list shows: a box with a long list places the
  // popped-up list itself afterwards.
  class DropDown {
   public:
    explicit DropDown(const QWidget* box);
    ~DropDown();
    DropDown(const DropDown&) = delete;
    DropDown& operator=(const DropDown&) = delete;

   private:
    const QWidget* before_;
    bool animated_;
  };

  int styleHint(StyleHint hint, const QStyleOption* option = nullptr, const QWidget* widget = nullptr,
                QStyleHintReturn* returnData = nullptr) const override;
  QIcon standardIcon(StandardPixmap which, const QStyleOption* option = nullptr,
                     const QWidget* widget = nullptr) const override;
  void drawPrimitive(PrimitiveElement element, const QStyleOption* option, QPainter* painter,
                     const QWidget* widget = nullptr) const override;

 private:
  bool drawGroupBoxFrame(const QStyleOption* option, QPainter* painter, const QWidget* widget) const;
  // A check box's or radio button's mark outlined so that it shows against the colour behind it.
  void strengthenMarkOutline(PrimitiveElement element, const QStyleOption* option, QPainter* painter) const;

  static inline const QWidget* droppingDown_ = nullptr;
  mutable QIcon extension_[2];
  mutable QPixmap groupBoxFrame_;
  mutable bool groupBoxFrameRead_ = false;
};

}  // namespace kv::qt
