#include "ui/tab_bar.h"

#include <QWheelEvent>

TabBar::TabBar(QWidget* parent) : QTabBar(parent) {
  setFocusPolicy(Qt::StrongFocus);
}

void TabBar::wheelEvent(QWheelEvent* event) {
  event->ignore();
}
