#include "ui/wheel_rule.h"

#include <QAbstractScrollArea>
#include <QApplication>
#include <QEvent>
#include <QScrollBar>
#include <utility>
#include <vector>

namespace {
// Stops the notches that the control must not act on before they reach it; they go on to
// the parents.
class WheelFilter : public QObject {
 public:
  WheelFilter(QWidget* widget, WheelRole role, std::function<bool()> focused)
      : QObject(widget), widget_(widget), role_(role), focused_(std::move(focused)) {}

  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::Wheel) return false;
    if (role_ == WheelRole::kWithFocus && Focused()) return false;
    e->ignore();  // unused: the parents get it
    return true;
  }

 private:
  bool Focused() const {
    if (focused_) return focused_();
    QWidget* focus = QApplication::focusWidget();
    return focus != nullptr && (focus == widget_ || widget_->isAncestorOf(focus));
  }

  QWidget* widget_;
  WheelRole role_;
  std::function<bool()> focused_;
};
}  // namespace

void FollowWheelRule(QWidget* widget, WheelRole role, std::function<bool()> focused) {
  if (widget == nullptr) return;
  std::vector<QWidget*> parts = {widget};
  if (auto* area = qobject_cast<QAbstractScrollArea*>(widget)) {
    parts.insert(parts.end(), {area->viewport(), area->verticalScrollBar(), area->horizontalScrollBar()});
  }
  auto* filter = role == WheelRole::kView ? nullptr : new WheelFilter(widget, role, std::move(focused));
  for (QWidget* part : parts) {
    // A click or the Tab key may still give the focus; the wheel does not.
    if (part->focusPolicy() == Qt::WheelFocus) part->setFocusPolicy(Qt::StrongFocus);
    if (filter != nullptr) part->installEventFilter(filter);
  }
}
