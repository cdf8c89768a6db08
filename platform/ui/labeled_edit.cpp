/*
 * Pairs an edit with a TLabel and places the label above it again at each bounds change.
 */
#include "ui/labeled_edit.h"

namespace {
constexpr int kLabelSpacing = 3;
}

TLabeledEdit::TLabeledEdit(TControl* parent) : TEdit(parent), label_(new TLabel(parent)) {
  // Calls made inside the TEdit constructor cannot reach this class's override, so the label gets
  // its first place here.
  BoundsChanged();
}

void TLabeledEdit::SetVisible(bool visible) {
  TEdit::SetVisible(visible);
  if (label_ != nullptr) label_->SetVisible(visible);
}

void TLabeledEdit::BoundsChanged() {
  if (label_ == nullptr || !Alive() || !label_->Alive()) return;
  label_->SetBounds(Left(), Top() - label_->Height() - kLabelSpacing, label_->Width(), label_->Height());
}
