// QV71401: the evaluation kit's window program.
#include <exception>

#include "ui/application.h"
#include "window/about_box.h"
#include "window/form1.h"

// Creates Form1, then AboutBox, and runs the application; an exception that escapes these steps is
// shown, and the exit code stays 0.
int main() {
  try {
    Application->Initialize();
    Application->CreateForm(Form1);
    Application->CreateForm(AboutBox);
    Application->Run();
  } catch (const std::exception& e) {
    Application->ShowException(e);
  } catch (...) {
    Application->ShowException(AnsiString());
  }
  return 0;
}
