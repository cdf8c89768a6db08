/*
 * Builds the group from the outside in: the group box goes on the given panel first, because the
 * paint box, button and check box are then created with it as their parent.
 */
#include "window/program_view_layout.h"

#include "ui/button.h"
#include "ui/check_box.h"
#include "ui/group_box.h"
#include "ui/paint_box.h"
#include "window/layout_helpers.h"

void TProgramViewLayout::BuildProgramView(TControl* panel2) {
  GroupBox8 = NewCaptioned<TGroupBox>(panel2, "GroupBox8", "LED mapping", 4, 472, 369, 117);
  // Aligned to the group's bottom, which puts it at (2, 32), 365 x 83.
  PaintBox2 = NewControl<TPaintBox>(GroupBox8, "PaintBox2", 2, 32, 365, 83);
  PaintBox2->SetAlign(alBottom);
  Button34 = NewCaptioned<TButton>(GroupBox8, "Button34", "Read", 292, 8, 75, 25);
  CheckBox22 = NewCaptioned<TCheckBox>(GroupBox8, "CheckBox22", "scan", 152, 12, 97, 17);
}
