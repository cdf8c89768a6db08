/*
 * Puts one event filter on a scroll area, its viewport and both scroll bars; it consumes a wheel
 * event at any of them unless the area itself has the focus.
 */
#include "ui/wheel_gate.h"

#include <QAbstractScrollArea>
#include <QEvent>
#include <QScrollBar>

namespace {
class WheelGate : public QObject {
 public:
  explicit WheelGate(QAbstractScrollArea* area) : QObject(area), area_(area) {}

  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() != QEvent::Wheel || area_->hasFocus()) return false;
    e->ignore();  // unused: the parents get it
    return true;
  }

 private:
  QAbstractScrollArea* area_;
};
}  // namespace

void TakeWheelOnlyWithFocus(QAbstractScrollArea* area) {
  // The area is the gate's QObject parent and deletes it.
  auto* gate = new WheelGate(area);
  for (QWidget* part :
       {static_cast<QWidget*>(area), area->viewport(), static_cast<QWidget*>(area->verticalScrollBar()),
        static_cast<QWidget*>(area->horizontalScrollBar())}) {
    part->installEventFilter(gate);
  }
}
