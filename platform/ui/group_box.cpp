/*
 * Backs the control with a GroupFrameWidget and works out the area left inside its frame.
 */
#include "ui/group_box.h"

#include <QFontMetrics>
#include <algorithm>

#include "ui/group_frame.h"
#include "ui/qt_support.h"

TGroupBox::TGroupBox(TControl* parent) : TControl(parent) {
  Attach(new GroupFrameWidget(ParentWidget(parent)));
  SetBounds(0, 0, 185, 105);
}

void TGroupBox::SetCaption(const AnsiString& caption) {
  caption_ = caption;
  static_cast<GroupFrameWidget*>(Handle())->SetCaption(ToQ(caption));
}

TRect TGroupBox::ClientRect() const {
  int top = std::max(QFontMetrics(ToQFont(Font())).height(), 13) + 2;
  // At 185 x 105 with a 13-pixel font, top is 15 and the result {2, 15, 183, 103}; the limits keep
  // a tiny box from turning inside out.
  return {2, std::min(top, Height()), std::max(2, Width() - 2), std::max(top, Height() - 2)};
}
