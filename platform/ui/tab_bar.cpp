/*
 * Gives the tab row focus by click or Tab key.
 */
#include "ui/tab_bar.h"

#include "ui/wheel_rule.h"

TabBar::TabBar(QWidget* parent) : QTabBar(parent) {
  setFocusPolicy(Qt::StrongFocus);
  FollowWheelRule(this, WheelRole::kPassOn);
}
