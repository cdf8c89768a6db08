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
#include <functional>

#include "qt_environment.h"
#include "ui/scripted_dialogs.h"
#include "ui/vcl.h"

namespace {
// Runs `step` on the modal widget that opens next, once it is there.
struct OnModal {
  QTimer timer;
  // Make this object before the call that opens the dialog: that call blocks in an event loop of
  // its own, in which the timer still fires. A step that returns false is tried again after 5 ms;
  // one that returns true ends the polling.
  explicit OnModal(std::function<bool(QWidget*)> step) {
    QObject::connect(&timer, &QTimer::timeout, [this, step] {
      if (QWidget* w = QApplication::activeModalWidget(); w != nullptr && step(w)) timer.stop();
    });
    timer.start(5);
  }
};

TEST(ScriptedDialogs, AnswersConfirmationsInOrderThenCancel) {
  ScriptedDialogs dialogs;
  // Answers wait in a queue: one takes true, two takes false, and three finds none left, so it
  // gets cancel and counts as unanswered.
  dialogs.SetNextAnswer(true);
  dialogs.SetNextAnswer(false);
  EXPECT_TRUE(ConfirmOkCancel("one"));
  EXPECT_FALSE(ConfirmOkCancel("two"));
  EXPECT_EQ(dialogs.Unanswered(), 0);
  EXPECT_FALSE(ConfirmOkCancel("three"));
  EXPECT_EQ(dialogs.Unanswered(), 1);
  ASSERT_EQ(dialogs.AskedList().size(), 3u);
  EXPECT_EQ(dialogs.AskedList()[1].text, "two");
  // The call passed only a text, so the caption was added on the way.
  EXPECT_EQ(dialogs.AskedList()[1].caption, "QV71401");
  EXPECT_EQ(dialogs.AskedList()[1].kind, ScriptedDialogs::kConfirm);
}

TEST(ScriptedDialogs, RecordsMessagesAndExceptions) {
  // While this object lives, message boxes are recorded here and do not open.
  ScriptedDialogs dialogs;
  ShowMessage("Can't create file!");
  Application->ShowException(std::runtime_error("bad"));
  ASSERT_EQ(dialogs.AskedList().size(), 2u);
  EXPECT_EQ(dialogs.AskedList()[0].kind, ScriptedDialogs::kMessage);
  EXPECT_EQ(dialogs.AskedList()[0].text, "Can't create file!");
  EXPECT_EQ(dialogs.AskedList()[1].text, "bad");
}

// Each object puts back the implementation it found, so they must end in reverse order, as the
// nested blocks make them do.
TEST(ScriptedDialogs, PutsThePreviousImplementationBackWhenGone) {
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
  dialogs.SetNextFile("/tmp/set1");
  ASSERT_TRUE(save.Execute());
  // The chosen name has no extension, so the default one is added.
  EXPECT_EQ(save.FileName(), "/tmp/set1.krv");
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
    // False keeps the timer polling until the modal widget is a message box.
    if (box == nullptr) return false;
    // The step returns bool, so it can use only EXPECT here: an ASSERT macro returns without a
    // value and would not compile.
    EXPECT_EQ(box->text(), QStringLiteral("Do you want to rewrite /tmp/a.krv?"));
    box->button(QMessageBox::Ok)->click();
    return true;
  });
  QtDialogs qt;
  EXPECT_TRUE(qt.Confirm("Do you want to rewrite /tmp/a.krv?", "QV71401"));
}

TEST(QtDialogs, OpenDialogShowsTheFiltersAndReturnsTheChosenFile) {
  // mkdtemp writes the name it made over the six X, so this has to be a writable array and not a
  // pointer to a literal.
  char dir[] = "/tmp/qv-ui-dlg-XXXXXX";
  ASSERT_NE(mkdtemp(dir), nullptr);
  QStringList filters;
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
  // Each pair of name and pattern becomes one Qt filter, and *.* turns into *, which also matches
  // names without a dot.
  EXPECT_EQ(filters, (QStringList{"hex files (*.hex)", "All files (*)"}));
  // rmdir removes only an empty directory, which this one is: the dialog names prog.hex but does
  // not create it.
  rmdir(dir);
}

// A small dialog whose OK button carries mrOk and is the default button, so a click or the Enter
// key ends a modal run with that result. Each activation counts up and shows its number in the
// label, which tells a first showing from a second.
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
  // The step takes the place of the user in the next modal run. It is called once the form is
  // visible and activated, and it serves one run only.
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
  // No ScriptedDialogs is alive here, so ShowModal runs a real event loop and blocks until the
  // timer's step presses the key.
  AboutLike about;
  OnModal enter([&](QWidget* w) {
    // Waits for this very form, so that the key goes to no other modal widget.
    if (w != about.form.Handle()) return false;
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
    w->close();
    return true;
  });
  // The window's close presses no button, so no button's result is there to return.
  EXPECT_EQ(about.form.ShowModal(), mrCancel);
  EXPECT_FALSE(about.form.Visible());
}
}  // namespace
