/*
 * Keeps a string list and a chosen index beside a Qt combo box and copies changes from the program
 * into the box with its signals blocked. User actions come back through UserChose and UserTyped,
 * which update the index before OnChange runs, so a handler already reads the new state.
 */
#include "ui/combo_box.h"

#include <QComboBox>
#include <QLineEdit>
#include <QSignalBlocker>
#include <QVariant>

#include "ui/qt_support.h"
#include "ui/wheel_rule.h"

TComboBox::TComboBox(TControl* parent) : TControl(parent) {
  InitColor(clWindow);
  auto* box = new QComboBox(ParentWidget(parent));
  FollowWheelRule(box, WheelRole::kWithFocus);
  // Enter in the edit field must not add the typed text to the box, whose rows have to match
  // items_.
  box->setInsertPolicy(QComboBox::NoInsert);
  Attach(box);
  SetBounds(0, 0, 145, 21);
  SetStyle(csDropDown);
  items_.OnChange = [this] { Rebuild(); };
  QObject::connect(box, &QComboBox::activated, box, [this](int i) { UserChose(i); });
}

void TComboBox::SetStyle(TComboBoxStyle style) {
  style_ = style;
  auto* box = static_cast<QComboBox*>(Handle());
  QSignalBlocker quiet(box);
  box->setEditable(style == csDropDown);
  QLineEdit* edit = box->lineEdit();
  // Turning editing off deletes the edit field and turning it on makes a new one; the mark
  // prevents a second connection when the same field is still there.
  if (edit != nullptr && !edit->property("qv_typing").toBool()) {
    // Each new edit field is watched once.
    edit->setProperty("qv_typing", true);
    box->setCompleter(nullptr);
    QObject::connect(edit, &QLineEdit::textEdited, box, [this] { UserTyped(); });
  }
  box->setCurrentIndex(item_index_);
}

void TComboBox::SetItemIndex(int index) {
  if (index < -1 || index >= items_.Count()) index = -1;
  item_index_ = index;
  auto* box = static_cast<QComboBox*>(Handle());
  QSignalBlocker quiet(box);
  box->setCurrentIndex(index);
  if (index < 0 && box->lineEdit() != nullptr) box->lineEdit()->clear();
}

AnsiString TComboBox::Text() const {
  auto* box = static_cast<QComboBox*>(Handle());
  return FromQ(box->isEditable() ? box->lineEdit()->text() : box->currentText());
}

void TComboBox::SetText(const AnsiString& text) {
  auto* box = static_cast<QComboBox*>(Handle());
  QSignalBlocker quiet(box);
  if (style_ == csDropDownList) {
    item_index_ = items_.IndexOf(text);
    box->setCurrentIndex(item_index_);
    return;
  }
  item_index_ = -1;
  box->setCurrentIndex(-1);
  box->lineEdit()->setText(ToQ(text));
}

void TComboBox::SetDropDownCount(int count) {
  drop_down_count_ = count < 1 ? 1 : count;
  static_cast<QComboBox*>(Handle())->setMaxVisibleItems(drop_down_count_);
}

void TComboBox::UserChose(int i) {
  if (i < 0 || i >= items_.Count()) return;
  // Choosing the current item again raises nothing, but after typing the index is -1, so choosing
  // any item counts as a change.
  bool changed = i != item_index_;
  item_index_ = i;
  if (changed) Fire(OnChange, this);
}

void TComboBox::UserTyped() {
  item_index_ = -1;
  Fire(OnChange, this);
}

void TComboBox::Rebuild() {
  auto* box = static_cast<QComboBox*>(Handle());
  QSignalBlocker quiet(box);
  // Clearing the box also empties the edit field, so typed text is saved first.
  QString text = box->isEditable() ? box->lineEdit()->text() : QString();
  box->clear();
  for (int i = 0; i < items_.Count(); ++i) box->addItem(ToQ(items_.Strings(i)));
  if (item_index_ >= items_.Count()) item_index_ = -1;
  // Qt makes the first item added to an empty box current, so the index is set again, also when it
  // is -1.
  box->setCurrentIndex(item_index_);
  if (item_index_ < 0 && box->isEditable()) box->lineEdit()->setText(text);
}
