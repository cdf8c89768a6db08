#include "window/code_memory_layout.h"

void TCodeMemoryLayout::BuildCodeMemoryControls(TControl*) {}
