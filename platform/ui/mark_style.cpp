#include "ui/mark_style.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>
#include <QStyleFactory>
#include <QStyleOption>

namespace {
constexpr int kMarkSize = 13;
// The caption starts here, 4 blank columns after the mark.
constexpr int kCaptionLeft = 17;

class MarkProxyStyle : public QProxyStyle {
 public:
  explicit MarkProxyStyle(QStyle* base) : QProxyStyle(base) {}

  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    switch (metric) {
      case PM_IndicatorWidth:
      case PM_IndicatorHeight:
      case PM_ExclusiveIndicatorWidth:
      case PM_ExclusiveIndicatorHeight:
        return kMarkSize;
      case PM_CheckBoxLabelSpacing:
      case PM_RadioButtonLabelSpacing:
        return kCaptionLeft - kMarkSize;
      default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
  }

  QRect subElementRect(SubElement element, const QStyleOption* option, const QWidget* widget) const override {
    if (element != SE_CheckBoxContents && element != SE_RadioButtonContents)
      return QProxyStyle::subElementRect(element, option, widget);
    QRect r = option->rect;
    r.setLeft(r.left() + kCaptionLeft);
    return visualRect(option->direction, option->rect, r);
  }
};
}  // namespace

QStyle* MarkStyle() {
  static QPointer<QStyle> style;
  if (style.isNull()) {
    // Over its own copy of the application's style (the proxy owns its base).
    style = new MarkProxyStyle(QStyleFactory::create(QApplication::style()->name()));
    // Deleted with the application object; a new one is made for a new application.
    style->setParent(qApp);
  }
  return style.data();
}
