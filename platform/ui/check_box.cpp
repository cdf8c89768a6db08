/*
 * Mirrors checked_ to a QCheckBox: user clicks and SetChecked both end in Toggle, which raises
 * OnClick when the state differs.
 */
#include "ui/check_box.h"

#include <QCheckBox>
#include <QSignalBlocker>

#include "ui/mark_style.h"
#include "ui/qt_support.h"

TCheckBox::TCheckBox(TControl* parent) : TControl(parent) {
  auto* box = new QCheckBox(ParentWidget(parent));
  box->setStyle(MarkStyle());
  Attach(box);
  SetBounds(0, 0, 97, 17);
  QObject::connect(box, &QCheckBox::toggled, box, [this](bool on) {
    if (on != checked_) Toggle(on);
  });
}

void TCheckBox::SetCaption(const AnsiString& caption) {
  caption_ = caption;
  static_cast<QCheckBox*>(Handle())->setText(ToQ(caption));
}

void TCheckBox::SetChecked(bool checked) {
  if (checked != checked_) Toggle(checked);
}

void TCheckBox::Toggle(bool checked) {
  // Set before OnClick runs, so a handler that reads Checked() gets the new state.
  checked_ = checked;
  {
    QSignalBlocker quiet(Handle());
    static_cast<QCheckBox*>(Handle())->setChecked(checked);
  }
  Fire(OnClick, this);
}
