#pragma once
// TabBar: the row of tabs of page and tab controls. A click on a tab takes the focus, as
// the Tab key does; the wheel does not switch tabs but goes on to the parent.
#include <QTabBar>

class TabBar : public QTabBar {
 public:
  explicit TabBar(QWidget* parent);
};
