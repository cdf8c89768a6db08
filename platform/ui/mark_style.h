#pragma once
// The style of check boxes and radio buttons: the application's style with marks of
// 13 by 13 pixels and the caption 17 pixels from the left, the room the layouts give them.
class QStyle;

/// One style for the application's lifetime (made again for a new QApplication).
QStyle* MarkStyle();
