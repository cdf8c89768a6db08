/*
 * Keeps checked_ and the Qt button's state equal and lets at most one radio button per parent stay
 * selected. A user's click arrives through toggled and a program's through SetChecked; both end in
 * Select, which updates this button, then its siblings, then fires OnClick.
 */
#include "ui/radio_button.h"

#include <QRadioButton>
#include <QSignalBlocker>

#include "ui/mark_style.h"
#include "ui/qt_support.h"

namespace {
// A radio button that a click only selects; the control deselects its siblings.
class RadioWidget : public QRadioButton {
 public:
  // Qt's own exclusivity is off because it would change siblings without going through SetChecked.
  explicit RadioWidget(QWidget* parent) : QRadioButton(parent) { setAutoExclusive(false); }

 protected:
  void nextCheckState() override {
    if (!isChecked()) setChecked(true);
  }
};
}  // namespace

TRadioButton::TRadioButton(TControl* parent) : TControl(parent) {
  auto* button = new RadioWidget(ParentWidget(parent));
  button->setStyle(MarkStyle());
  Attach(button);
  SetBounds(0, 0, 113, 17);
  QObject::connect(button, &QRadioButton::toggled, button, [this](bool on) {
    if (on && !checked_) Select(true);
  });
}

void TRadioButton::SetCaption(const AnsiString& caption) {
  caption_ = caption;
  static_cast<QRadioButton*>(Handle())->setText(ToQ(caption));
}

void TRadioButton::SetChecked(bool checked) {
  if (checked) {
    if (!checked_) Select(true);
    return;
  }
  checked_ = false;
  // Blocked so that the change does not come back through the toggled handler.
  QSignalBlocker quiet(Handle());
  static_cast<QRadioButton*>(Handle())->setChecked(false);
}

void TRadioButton::Select(bool fire) {
  checked_ = true;
  {
    QSignalBlocker quiet(Handle());
    static_cast<QRadioButton*>(Handle())->setChecked(true);
  }
  if (Parent() != nullptr) {
    for (int i = 0; i < Parent()->ControlCount(); ++i) {
      auto* other = dynamic_cast<TRadioButton*>(Parent()->Controls(i));
      if (other != nullptr && other != this && other->checked_) other->SetChecked(false);
    }
  }
  // Fired last, so the handler already finds the siblings deselected.
  if (fire) Fire(OnClick, this);
}
