#pragma once
// The mouse wheel in GUI tests, as the window system delivers it: spontaneous events given
// to QApplication::notify for the widget under the pointer, so that Qt takes its own steps
// (a focus change among them) before the control sees the event.
#include <QApplication>
#include <QEvent>
#include <QObject>
#include <QPoint>
#include <QSpontaneKeyEvent>
#include <QWheelEvent>
#include <QWidget>

/// Counts the wheel events that reach the widget it filters.
struct WheelCounter : QObject {
  int wheels = 0;
  bool eventFilter(QObject*, QEvent* e) override {
    if (e->type() == QEvent::Wheel) ++wheels;
    return false;
  }
};

/// The widget of `window` under a point of the screen (the window itself where no child is).
inline QWidget* UnderPointer(QWidget* window, QPoint global) {
  QWidget* under = window->childAt(window->mapFromGlobal(global));
  return under != nullptr ? under : window;
}

/// Notches of the wheel (forward when positive) at a point of the screen over `window`,
/// passed on to the parents while none accepts them.
inline void SpontaneousWheel(QWidget* window, QPoint global, int notches) {
  QWidget* under = UnderPointer(window, global);
  QWheelEvent e(under->mapFromGlobal(QPointF(global)), QPointF(global), QPoint(), QPoint(0, 120 * notches),
                Qt::NoButton, Qt::NoModifier, Qt::NoScrollPhase, false);
  QSpontaneKeyEvent::setSpontaneous(&e);
  QApplication::instance()->notify(under, &e);
}
