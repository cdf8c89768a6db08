#include "window/form1.h"

void TForm1::ConnectBoardSignalsEvents() {}
