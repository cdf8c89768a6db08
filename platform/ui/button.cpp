/*
 * Wraps a Qt push button: its clicked signal leads to Click, which hands the modal result to the
 * form before OnClick runs.
 */
#include "ui/button.h"

#include <QPushButton>

#include "ui/qt_support.h"

TButton::TButton(TControl* parent) : TControl(parent) {
  auto* button = new QPushButton(ParentWidget(parent));
  // Otherwise Qt makes a button in a dialog the default as soon as it has focus.
  button->setAutoDefault(false);
  Attach(button);
  SetBounds(0, 0, 75, 25);
  QObject::connect(button, &QPushButton::clicked, button, [this] { Click(); });
}

void TButton::SetCaption(const AnsiString& caption) {
  if (caption == caption_) return;  // nothing to show or lay out again
  caption_ = caption;
  static_cast<QPushButton*>(Handle())->setText(ToQ(caption));
}

void TButton::SetDefault(bool is_default) {
  default_ = is_default;
  static_cast<QPushButton*>(Handle())->setDefault(is_default);
}

void TButton::SetCancel(bool is_cancel) {
  cancel_ = is_cancel;
}

void TButton::SetModalResult(TModalResult result) {
  modal_result_ = result;
}

void TButton::Click() {
  if (!Alive() || !Enabled()) return;
  if (modal_result_ != mrNone) {
    // The result goes to the outermost parent, and only if that is a form.
    TControl* c = this;
    while (c->Parent() != nullptr) c = c->Parent();
    if (auto* form = dynamic_cast<TForm*>(c)) form->SetModalResult(modal_result_);
  }
  Fire(OnClick, this);
}

void TButton::ApplyFont() {
  TControl::ApplyFont();
}
