// The "Code memory" sheet's buttons and edits in their places on Panel4.
#include "window/code_memory_layout.h"

#include "ui/button.h"
#include "ui/labeled_edit.h"
#include "ui/up_down.h"
#include "window/layout_helpers.h"

namespace {

// Builds the page buttons and the labelled edits of the code memory panel, with start texts that
// match page 0 and address 00. The edits share one line, so the helper fixes their top and height
// and takes just left and width.
TLabeledEdit* NewLabeledEdit(TControl* parent, const char* name, const char* caption, const char* text,
                             int left, int width) {
  TLabeledEdit* e = NewControl<TLabeledEdit>(parent, name, left, 32, width, 21);
  e->EditLabel()->SetCaption(caption);
  e->SetText(text);
  return e;
}

}  // namespace

void TCodeMemoryLayout::BuildCodeMemoryControls(TControl* panel4) {
  Button26 = NewCaptioned<TButton>(panel4, "Button26", "Read page", 8, 8, 75, 25);
  Button27 = NewCaptioned<TButton>(panel4, "Button27", "Write page", 8, 42, 75, 25);
  Button28 = NewCaptioned<TButton>(panel4, "Button28", "Read all", 96, 8, 75, 25);
  Button29 = NewCaptioned<TButton>(panel4, "Button29", "Write All", 96, 42, 75, 25);

  LabeledEdit11 = NewLabeledEdit(panel4, "LabeledEdit11", "Page", "0", 192, 33);
  UpDown10 = new TUpDown(panel4);
  UpDown10->SetName("UpDown10");
  UpDown10->SetMin(0);
  // Pages 0 to 5, which has to agree with kPages = 6 in the page code.
  UpDown10->SetMax(5);
  UpDown10->SetPosition(0);
  UpDown10->SetAssociate(LabeledEdit11);

  LabeledEdit12 = NewLabeledEdit(panel4, "LabeledEdit12", "Address", "00", 256, 41);
  LabeledEdit12->SetReadOnly(true);
  LabeledEdit13 = NewLabeledEdit(panel4, "LabeledEdit13", "Data", "0000", 312, 57);
  Button30 = NewCaptioned<TButton>(panel4, "Button30", "Update", 384, 30, 75, 25);
  // Stays disabled until the "Data" text changes: LabeledEdit13Change enables it, and that handler
  // is not yet connected when the start text is set.
  Button30->SetEnabled(false);
}
