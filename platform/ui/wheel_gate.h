#pragma once
// Keeps the wheel from a scroll area that does not have the focus: over its page or its
// scroll bars the wheel then scrolls nothing and goes on to the area's parent.
class QAbstractScrollArea;

/// Call after the area's scroll bars are set.
void TakeWheelOnlyWithFocus(QAbstractScrollArea* area);
