// QV71401's start-up as its entry function runs it, up to the main window shown on the
// screen; then it writes one byte to the file descriptor given as its argument and ends.
#include <unistd.h>

#include <QWidget>
#include <QWindow>
#include <cstdlib>

#include "ui/application.h"
#include "window/about_box.h"
#include "window/form1.h"

int main(int argc, char** argv) {
  if (argc != 2) return 2;
  const int fd = std::atoi(argv[1]);
  Application->Initialize();
  Application->CreateForm(Form1);
  Application->CreateForm(AboutBox);
  Form1->Show();
  const bool shown = Application->ProcessMessagesUntil(
      [] {
        const QWindow* w = Form1->Handle()->window()->windowHandle();
        return w != nullptr && w->isExposed();
      },
      5000);
  Application->ProcessMessages();  // the first paint
  const char mark = shown ? 'S' : 'F';
  return write(fd, &mark, 1) == 1 && shown ? 0 : 1;
}
