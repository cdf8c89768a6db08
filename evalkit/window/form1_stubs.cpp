// Stub bodies for the handlers whose pages are not built yet, so that the window links.
// Each page's own file replaces its stubs here.
#include "window/form1.h"

// LED channel page.
void TForm1::TabControl1Change(TObject*) {}
