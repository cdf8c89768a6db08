// The About box in a program whose file holds no version block.
#include <gtest/gtest.h>

#include <QTimer>

#include "ui/button.h"
#include "ui/label.h"
#include "window/about_box.h"

TEST(AboutBoxWithoutVersionBlock, SaysSoAndLeavesTheOtherLabelsTheSameEachTime) {
  TAboutBox box(nullptr);
  // The second round shows the same box again, so anything the first showing left behind would be
  // noticed.
  for (int showing = 1; showing <= 2; ++showing) {
    AnsiString texts[4];
    // ShowModal blocks, so this is queued first and runs in its event loop; the click on OK ends
    // that loop.
    QTimer::singleShot(0, [&] {
      texts[0] = box.Label1->Caption();
      texts[1] = box.Label2->Caption();
      texts[2] = box.Label3->Caption();
      texts[3] = box.Label4->Caption();
      box.OKBtn->Click();
    });
    EXPECT_EQ(box.ShowModal(), mrOk) << showing;
    EXPECT_EQ(texts[0], "No version information found") << showing;
    EXPECT_EQ(texts[1], "Label2") << showing;
    EXPECT_EQ(texts[2], "Label3") << showing;
    EXPECT_EQ(texts[3], "Label4") << showing;
  }
}
