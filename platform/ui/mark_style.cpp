#include "ui/mark_style.h"

#include <QApplication>
#include <QPointer>
#include <QProxyStyle>

namespace {
constexpr int kMarkSize = 13;
constexpr int kMarkSpacing = 4;

class MarkProxyStyle : public QProxyStyle {
 public:
  int pixelMetric(PixelMetric metric, const QStyleOption* option, const QWidget* widget) const override {
    switch (metric) {
      case PM_IndicatorWidth:
      case PM_IndicatorHeight:
      case PM_ExclusiveIndicatorWidth:
      case PM_ExclusiveIndicatorHeight:
        return kMarkSize;
      case PM_CheckBoxLabelSpacing:
      case PM_RadioButtonLabelSpacing:
        return kMarkSpacing;
      default:
        return QProxyStyle::pixelMetric(metric, option, widget);
    }
  }
};
}  // namespace

QStyle* MarkStyle() {
  static QPointer<QStyle> style;
  if (style.isNull()) {
    style = new MarkProxyStyle;
    // Goes with the application, before the widgets' style objects do.
    style->setParent(qApp);
  }
  return style.data();
}
