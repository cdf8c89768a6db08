// The About box in a program that carries QV71401's version block, and the "About" item.
#include "window/about_box.h"

#include <gtest/gtest.h>

#include <QTimer>
#include <memory>
#include <string_view>
#include <vector>

#include "ui/button.h"
#include "ui/label.h"
#include "ui/main_menu.h"
#include "ui/panel.h"
#include "ui/scripted_dialogs.h"
#include "version/version_info.h"
#include "window/form1.h"

namespace {

struct Texts {
  AnsiString label1, label2, label3, label4;
};

// Shows the box modally with the Qt dialogs, takes its texts while it is up, presses OK.
Texts ShowAndRead(TAboutBox& box, TModalResult* result) {
  // Filled from inside the modal loop, so it holds the captions only once ShowModal has returned.
  Texts t;
  // Has to be queued before ShowModal, which does not return until the click here closes the box.
  // The references stay valid because the function waits in that call.
  QTimer::singleShot(0, [&] {
    t = {box.Label1->Caption(), box.Label2->Caption(), box.Label3->Caption(), box.Label4->Caption()};
    box.OKBtn->Click();
  });
  *result = box.ShowModal();
  return t;
}

}  // namespace

TEST(AboutBox, LayoutBeforeItIsShown) {
  TAboutBox box(nullptr);
  EXPECT_EQ(box.Caption(), "About");
  EXPECT_EQ(box.BorderStyle(), bsDialog);
  EXPECT_EQ(box.Position(), poScreenCenter);
  EXPECT_EQ(box.ClientWidth(), 264);
  EXPECT_EQ(box.ClientHeight(), 250);
  EXPECT_FALSE(box.Visible());
  EXPECT_EQ(box.OKBtn->Caption(), "OK");
  EXPECT_TRUE(box.OKBtn->Default());
  EXPECT_EQ(box.OKBtn->ModalResult(), mrOk);
  // The rectangle holds edges, not sizes: a button 77 wide and 24 high at (93, 215) ends at 170
  // and 239.
  EXPECT_EQ(box.OKBtn->BoundsRect(), (TRect{93, 215, 93 + 77, 215 + 24}));
  EXPECT_EQ(box.Panel1->BoundsRect(), (TRect{7, 7, 7 + 254, 7 + 198}));
  EXPECT_EQ(box.Panel1->BevelOuter(), bvLowered);
  struct Case {
    TLabel* label;
    const char* caption;
    int top;
  };
  // In order from top to bottom: Label4 is the highest line, above Label1. The positions count
  // from the panel, which is the parent of all four.
  const Case cases[4] = {{box.Label4, "Label4", 136},
                         {box.Label1, "Label1", 150},
                         {box.Label2, "Label2", 165},
                         {box.Label3, "Label3", 180}};
  for (const Case& c : cases) {
    EXPECT_EQ(c.label->Caption(), c.caption);
    EXPECT_EQ(c.label->Left(), 6) << c.caption;
    EXPECT_EQ(c.label->Top(), c.top) << c.caption;
    EXPECT_EQ(c.label->Parent(), box.Panel1) << c.caption;
  }
}

TEST(AboutBox, ShowsTheProgramsOwnVersionBlockTheSameEachTime) {
  TAboutBox box(nullptr);
  // Showing the same box twice proves that the captions are set anew and not added to.
  for (int showing = 1; showing <= 2; ++showing) {
    TModalResult result = mrNone;
    const Texts t = ShowAndRead(box, &result);
    EXPECT_EQ(result, mrOk) << showing;
    EXPECT_EQ(t.label1, "QV71401 evaluation kit") << showing;
    EXPECT_EQ(t.label2, "Ver. 1.0.0.1") << showing;
    EXPECT_EQ(t.label3, "\xA9 2026 Orrindale") << showing;
    EXPECT_EQ(t.label4, "Orrindale") << showing;
    EXPECT_FALSE(box.Visible()) << showing;
  }
}

TEST(AboutBox, TheAboutItemShowsTheBoxModally) {
  ScriptedDialogs dialogs;
  TForm1 form(nullptr, QV_SOURCE_DIR "/evalkit/regmap.ini");
  auto box = std::make_unique<TAboutBox>(nullptr);
  // The menu item reaches the box through this global pointer, so it must be set before the click.
  // It goes back to null afterwards, as the box dies with this test.
  AboutBox = box.get();
  bool shown = false;
  // Answers the next modal form in place of a user. Comparing addresses shows that it is this very
  // box; the cast relies on that form being a TAboutBox.
  dialogs.SetNextModal([&](TForm& f) {
    shown = &f == box.get();
    static_cast<TAboutBox&>(f).OKBtn->Click();
  });
  form.About1->Click();
  AboutBox = nullptr;
  EXPECT_TRUE(shown);
  // Stops the test here if nothing was recorded, since the next lines read element 0.
  ASSERT_EQ(dialogs.AskedList().size(), 1u);
  EXPECT_EQ(dialogs.AskedList()[0].kind, ScriptedDialogs::kModalForm);
  EXPECT_EQ(dialogs.AskedList()[0].text, "About");
}

#ifdef QV71401_PROGRAM
// Reads the file named by QV71401_PROGRAM, not the running test program, and is compiled only when
// that macro is defined.
TEST(AboutBox, TheProgramFileItselfCarriesTheSameBlock) {
  const std::size_t size = VersionInfoSize(QV71401_PROGRAM);
  // A size of 0 means no usable block, so the test stops before it reads into an empty buffer.
  ASSERT_GT(size, 0u);
  std::vector<unsigned char> block(size);
  ASSERT_TRUE(ReadVersionInfo(QV71401_PROGRAM, size, block.data()));
  std::string_view value;
  ASSERT_TRUE(QueryVersionValue(block.data(), size, "\\StringFileInfo\\040904E4\\CompanyName", &value));
  EXPECT_EQ(value, "Orrindale");
}
#endif
