#include "window/program_view_layout.h"

void TProgramViewLayout::BuildProgramView(TControl*) {}
