#include "window/engine_layout.h"

void TEngineLayout::BuildEngineControls(TControl*) {}
