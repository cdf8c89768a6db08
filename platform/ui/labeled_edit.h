#pragma once
// TLabeledEdit: an edit with its caption label standing just above it (3 pixels
// between them); the label moves with the edit. The label is a child of the edit's
// parent, created right after the edit.
#include "ui/edit.h"
#include "ui/label.h"

class TLabeledEdit : public TEdit {
 public:
  explicit TLabeledEdit(TControl* parent);

  /// The caption label (lives as long as the edit's parent).
  TLabel* EditLabel() const { return label_; }
  /// Shows or hides the label with the edit.
  void SetVisible(bool visible) override;

 protected:
  void BoundsChanged() override;

 private:
  TLabel* label_;
};
