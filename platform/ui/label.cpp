/*
 * Wraps a QLabel and, with AutoSize, gives it the size its text needs. Caption, font and AutoSize
 * changes lead to Fit, which takes the size from FittedSize. That measures the widget only for
 * texts missing from its cache, which holds for one font and is emptied when the font changes.
 */
#include "ui/label.h"

#include <QLabel>

#include "ui/qt_support.h"

TLabel::TLabel(TControl* parent) : TControl(parent) {
  auto* label = new QLabel(ParentWidget(parent));
  label->setTextFormat(Qt::PlainText);
  Attach(label);
  SetBounds(0, 0, 0, 0);
  Fit();
}

void TLabel::SetCaption(const AnsiString& caption) {
  if (caption == caption_) return;  // nothing to show or size again
  caption_ = caption;
  // The text must reach the widget before Fit: FittedSize measures what the widget holds and files
  // the result under the caption.
  static_cast<QLabel*>(Handle())->setText(ToQ(caption));
  Fit();
}

void TLabel::SetAutoSize(bool auto_size) {
  auto_size_ = auto_size;
  Fit();
}

void TLabel::SetAlignment(TAlignment alignment) {
  alignment_ = alignment;
  Qt::Alignment a = alignment == taCenter         ? Qt::AlignHCenter
                    : alignment == taRightJustify ? Qt::AlignRight
                                                  : Qt::AlignLeft;
  static_cast<QLabel*>(Handle())->setAlignment(a | Qt::AlignTop);
}

void TLabel::SetTransparent(bool transparent) {
  transparent_ = transparent;
  ApplyColor();
}

void TLabel::ApplyFont() {
  fitted_.clear();  // the sizes were measured in the former font
  TControl::ApplyFont();
  Fit();
}

void TLabel::ApplyColor() {
  TControl::ApplyColor();
  // Follows the base call so that the transparency setting has the last word on the background
  // fill.
  if (Handle() != nullptr) Handle()->setAutoFillBackground(!transparent_);
}

void TLabel::Fit() {
  if (!auto_size_ || Handle() == nullptr) return;
  const QSize hint = FittedSize(caption_);
  // An empty caption takes no width but keeps the height of the size hint.
  SetBounds(Left(), Top(), caption_.empty() ? 0 : hint.width(), hint.height());
}

QSize TLabel::FittedSize(const AnsiString& caption) {
  constexpr std::size_t kMostSizes = 64;  // a label showing ever new texts starts again
  const auto it = fitted_.find(caption);
  if (it != fitted_.end()) return it->second;
  // With 64 sizes stored, the next new text empties the map and becomes its only entry.
  if (fitted_.size() >= kMostSizes) fitted_.clear();
  const QSize size = Handle()->sizeHint();
  fitted_.emplace(caption, size);
  return size;
}

void TLabel::MouseClicked() {
  Fire(OnClick, this);
}
