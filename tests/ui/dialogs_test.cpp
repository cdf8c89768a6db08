// Boxes and file dialogs through Dialogs: the scripted one answers and records, the Qt
// one runs real dialogs; modal forms end with their button's result.
#include <gtest/gtest.h>

#include <QAbstractButton>
#include <QApplication>
#include <QFileDialog>
#include <QLineEdit>
#include <QMessageBox>
#include <QTest>
#include <QTimer>
#include <cmath>
#include <functional>

#include "qt_environment.h"
#include "ui/scripted_dialogs.h"
#include "ui/vcl.h"

namespace {
// Runs `step` on the modal widget that opens next, once it is there.
struct OnModal {
  QTimer timer;
  explicit OnModal(std::function<bool(QWidget*)> step) {
    // The lambda keeps `this`, so the object has to stay where it was built; the connection ends
    // with the timer it hangs on.
    QObject::connect(&timer, &QTimer::timeout, [this, step] {
      if (QWidget* w = QApplication::activeModalWidget(); w != nullptr && step(w)) timer.stop();
    });
    timer.start(5);
  }
};

TEST(ScriptedDialogs, AnswersConfirmationsInOrderThenCancel) {
  ScriptedDialogs dialogs;
  dialogs.SetNextAnswer(true);
  dialogs.SetNextAnswer(false);
  EXPECT_TRUE(ConfirmOkCancel("one"));
  EXPECT_FALSE(ConfirmOkCancel("two"));
  EXPECT_EQ(dialogs.Unanswered(), 0);
  // Both queued answers are used up, so this question gets false and is the one counted as
  // unanswered. It is still recorded, hence three entries below.
  EXPECT_FALSE(ConfirmOkCancel("three"));
  EXPECT_EQ(dialogs.Unanswered(), 1);
  ASSERT_EQ(dialogs.AskedList().size(), 3u);
  EXPECT_EQ(dialogs.AskedList()[1].text, "two");
  // The call passed only a text; ConfirmOkCancel supplies the caption itself.
  EXPECT_EQ(dialogs.AskedList()[1].caption, "QV71401");
  EXPECT_EQ(dialogs.AskedList()[1].kind, ScriptedDialogs::kConfirm);
}

TEST(ScriptedDialogs, RecordsMessagesAndExceptions) {
  ScriptedDialogs dialogs;
  ShowMessage("Can't create file!");
  // The exception's what() text arrives as an entry of the same list, after the message.
  Application->ShowException(std::runtime_error("bad"));
  ASSERT_EQ(dialogs.AskedList().size(), 2u);
  EXPECT_EQ(dialogs.AskedList()[0].kind, ScriptedDialogs::kMessage);
  EXPECT_EQ(dialogs.AskedList()[0].text, "Can't create file!");
  EXPECT_EQ(dialogs.AskedList()[1].text, "bad");
}

TEST(ScriptedDialogs, PutsThePreviousImplementationBackWhenGone) {
  // Implementations are compared by address. Leaving the inner scope has to bring back `outer`,
  // not the one found here, so each scripted object must remember what it replaced.
  Dialogs* qt = &CurrentDialogs();
  {
    ScriptedDialogs outer;
    {
      ScriptedDialogs inner;
      EXPECT_EQ(&CurrentDialogs(), &inner);
    }
    EXPECT_EQ(&CurrentDialogs(), &outer);
  }
  EXPECT_EQ(&CurrentDialogs(), qt);
}

TEST(FileDialogs, SettingsReachTheDialogAndTheChosenNameStays) {
  ScriptedDialogs dialogs;
  TSaveDialog save(nullptr);
  save.SetFilter("KRV regiter files (*.krv)|*.krv|All files (*.*)|*.*");
  save.SetDefaultExt("krv");
  save.SetInitialDir("/opt/kit/");
  // The name has no extension, so the default one is added: "/tmp/set1" with "krv" gives
  // "/tmp/set1.krv".
  dialogs.SetNextFile("/tmp/set1");
  ASSERT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName(), "/tmp/set1.krv");
  // The checks through this reference come before the next Execute, which adds another entry to
  // the list.
  const FileDialogRequest& asked = dialogs.AskedList().at(0).request;
  EXPECT_TRUE(asked.save);
  EXPECT_EQ(asked.filter, "KRV regiter files (*.krv)|*.krv|All files (*.*)|*.*");
  EXPECT_EQ(asked.initial_dir, "/opt/kit/");
  // A cancelled run leaves the name; the next run offers it.
  dialogs.SetNextFile("");
  EXPECT_FALSE(save.Execute());
  EXPECT_EQ(save.FileName(), "/tmp/set1.krv");
  EXPECT_EQ(dialogs.AskedList().at(1).request.file_name, "/tmp/set1.krv");
  // A name with an extension keeps it.
  dialogs.SetNextFile("/tmp/set2.txt");
  ASSERT_TRUE(save.Execute());
  EXPECT_EQ(save.FileName(), "/tmp/set2.txt");
}

TEST(QtDialogs, ConfirmationClosedWithEscapeIsCancel) {
  OnModal escape([](QWidget* w) {
    QTest::keyClick(w, Qt::Key_Escape);
    return true;
  });
  QtDialogs qt;
  EXPECT_FALSE(qt.Confirm("Do you want to read all registers?", "QV71401"));
}

TEST(QtDialogs, ConfirmationOkIsTrue) {
  OnModal ok([](QWidget* w) {
    auto* box = qobject_cast<QMessageBox*>(w);
    if (box == nullptr) return false;
    // EXPECT, not ASSERT: a failing ASSERT returns without a value, which does not compile in a
    // lambda that returns bool.
    EXPECT_EQ(box->text(), QStringLiteral("Do you want to rewrite /tmp/a.krv?"));
    box->button(QMessageBox::Ok)->click();
    return true;
  });
  QtDialogs qt;
  EXPECT_TRUE(qt.Confirm("Do you want to rewrite /tmp/a.krv?", "QV71401"));
}

TEST(QtDialogs, OpenDialogShowsTheFiltersAndReturnsTheChosenFile) {
  // A writable array, because mkdtemp replaces the X's in place; `dir` then holds the real path.
  char dir[] = "/tmp/qv-ui-dlg-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  QStringList filters;
  // The step runs while RunFileDialog blocks, so the locals it captures by reference are still
  // alive.
  OnModal choose([&](QWidget* w) {
    auto* dialog = qobject_cast<QFileDialog*>(w);
    if (dialog == nullptr) return false;
    filters = dialog->nameFilters();
    dialog->selectFile(QStringLiteral("prog.hex"));
    // accept() is protected in QFileDialog, so it is called by name through the meta-object.
    QMetaObject::invokeMethod(dialog, "accept");
    return true;
  });
  FileDialogRequest request;
  request.filter = "hex files (*.hex)|*.hex|All files (*.*)|*.*";
  request.initial_dir = std::string(dir) + "/";
  request.title = "Open file";
  request.save = true;  // a save dialog accepts a file that does not exist yet
  QtDialogs qt;
  ASSERT_TRUE(qt.RunFileDialog(request));
  EXPECT_EQ(request.file_name, std::string(dir) + "/prog.hex");
  // The description|pattern pairs become one Qt filter each, and "*.*" turns into "*", since in Qt
  // "*.*" would ask for a dot in the name.
  EXPECT_EQ(filters, (QStringList{"hex files (*.hex)", "All files (*)"}));
  // rmdir removes only an empty directory; that is enough here because the dialog picks a name
  // without creating the file.
  rmdir(dir);
}

// Every box and file dialog opens centred on the main window, whichever window is active:
// the main window, another one, or none (a box that a timer raises while the user is
// elsewhere).
TEST(QtDialogs, EveryBoxOpensCentredOnTheMainWindowWhicheverWindowIsActive) {
  Application->Initialize();
  TForm* main = nullptr;
  Application->CreateForm(main);
  // Above the screen's centre, where a box without an owner would open; wide enough for the
  // file dialog to be centred on it without leaving the screen.
  main->SetBounds(100, 40, 640, 460);
  main->Show();
  // Activation arrives asynchronously from the window system, so the test waits for it before
  // going on.
  ASSERT_TRUE(QTest::qWaitForWindowActive(main->Handle()->window()));
  QWidget other;
  // Centred at about (660, 455), while the main window's centre is near (420, 270): a box centred
  // on the wrong window misses by far more than the one pixel allowed below.
  other.setGeometry(560, 380, 200, 150);
  struct Active {
    const char* name;
    std::function<void()> make;
  };
  // A failed ASSERT inside one of these lambdas leaves only the lambda; the failure is recorded,
  // but the loops below carry on.
  const Active actives[] = {
      {"the main window active",
       [&] {
         other.hide();
         main->Handle()->window()->activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(main->Handle()->window()));
       }},
      {"another window active",
       [&] {
         other.show();
         other.activateWindow();
         ASSERT_TRUE(QTest::qWaitForWindowActive(&other));
       }},
      {"no window active",
       [&] {
         other.hide();
         QApplication::setActiveWindow(nullptr);
         ASSERT_EQ(QApplication::activeWindow(), nullptr);
       }},
  };
  struct Box {
    const char* name;
    std::function<void(QtDialogs&)> open;
  };
  const Box boxes[] = {
      {"question", [](QtDialogs& qt) { qt.Confirm("Do you want to read all registers?", "QV71401"); }},
      {"message", [](QtDialogs& qt) { qt.MessageBox("Can't create file!", "QV71401"); }},
      {"file dialog",
       [](QtDialogs& qt) {
         FileDialogRequest request;
         request.filter = "KRV regiter files (*.krv)|*.krv";
         qt.RunFileDialog(request);
       }},
  };
  // QRectF keeps half pixels that QRect::center() would round away; the tolerance of 1.0 covers
  // the rounding when a box is placed.
  const QPointF centre = QRectF(main->Handle()->window()->geometry()).center();
  for (const Active& active : actives) {
    for (const Box& box : boxes) {
      // Set up again for each box, not once per state, as opening and closing the previous box can
      // change which window is active.
      active.make();
      QRect seen;
      OnModal close([&](QWidget* w) {
        // The position counts only once the box is on screen, so a hidden one is left for the next
        // tick.
        if (!w->isVisible()) return false;
        seen = w->geometry();
        w->close();
        return true;
      });
      QtDialogs qt;
      box.open(qt);
      const QPointF at = QRectF(seen).center();
      EXPECT_LE(std::abs(at.x() - centre.x()), 1.0) << box.name << " with " << active.name;
      EXPECT_LE(std::abs(at.y() - centre.y()), 1.0) << box.name << " with " << active.name;
    }
  }
  // The form was created through the shared Application, not owned by this scope, so it has to be
  // taken down here or it would outlast the test.
  Application->DestroyForms();
}

// A small modal form with a default OK button. `form` is declared first because the button and
// label are built with it as owner. The OnActivate handler keeps `this`, so an instance must not
// be copied or moved.
struct AboutLike {
  TForm form{nullptr};
  TButton* ok = new TButton(&form);
  TLabel* label = new TLabel(&form);
  int activations = 0;
  AboutLike() {
    form.SetCaption("About");
    form.SetBorderStyle(bsDialog);
    form.SetPosition(poScreenCenter);
    form.SetClientWidth(264);
    form.SetClientHeight(250);
    ok->SetCaption("OK");
    ok->SetModalResult(mrOk);
    ok->SetDefault(true);
    form.OnActivate = [this](TObject*) { label->SetCaption("shown " + std::to_string(++activations)); };
  }
};

TEST(ModalForms, ScriptedRunActivatesAndEndsWithTheButtonsResult) {
  ScriptedDialogs dialogs;
  AboutLike about;
  // The step runs inside ShowModal, after the form is shown and OnActivate has fired, so the label
  // already reads "shown 1". The click sets mrOk, which ends the run.
  dialogs.SetNextModal([&](TForm& f) {
    EXPECT_TRUE(f.Visible());
    EXPECT_EQ(about.label->Caption(), "shown 1");
    about.ok->Click();
  });
  EXPECT_EQ(about.form.ShowModal(), mrOk);
  EXPECT_FALSE(about.form.Visible());
  EXPECT_EQ(about.form.ClientWidth(), 264);
  // Shown again: activated again; without a step the run counts as cancelled.
  EXPECT_EQ(about.form.ShowModal(), mrCancel);
  EXPECT_EQ(about.label->Caption(), "shown 2");
}

TEST(ModalForms, QtRunEndsWithEnterOnTheDefaultButton) {
  AboutLike about;
  OnModal enter([&](QWidget* w) {
    // Acts only on this form's own widget; any other modal widget is passed over until the next
    // tick.
    if (w != about.form.Handle()) return false;
    // The key goes to the form, not to the button; SetDefault(true) is what leads Enter to OK and
    // its mrOk.
    QTest::keyClick(w, Qt::Key_Return);
    return true;
  });
  EXPECT_EQ(about.form.ShowModal(), mrOk);
  EXPECT_EQ(about.activations, 1);
}

TEST(ModalForms, QtRunClosedByTheWindowIsCancel) {
  AboutLike about;
  OnModal close([&](QWidget* w) {
    if (w != about.form.Handle()) return false;
    // No button is clicked, so no button's result is set and the run ends as mrCancel.
    w->close();
    return true;
  });
  EXPECT_EQ(about.form.ShowModal(), mrCancel);
  EXPECT_FALSE(about.form.Visible());
}
}  // namespace
