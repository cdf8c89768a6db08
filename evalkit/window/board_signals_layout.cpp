#include "window/board_signals_layout.h"

void TBoardSignalsLayout::BuildBoardSignals(TControl*) {}
