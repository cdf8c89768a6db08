#pragma once
// The style of check boxes and radio buttons: the application's style with marks of
// 13 by 13 pixels and 4 pixels between mark and caption, the room the layouts give them.
class QStyle;

/// One style for the application's lifetime (made again for a new QApplication).
QStyle* MarkStyle();
