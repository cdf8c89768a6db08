#pragma once
// Helpers of the GUI tests: the QApplication comes from qt_environment.cpp.
#include <QPoint>

class QWidget;

/// Left click at a point of a widget (its centre when the point is null), as the user does.
void ClickAt(QWidget* widget, QPoint at = QPoint());
