// The largest register table the window takes: its grid holds every row, shows the rows it
// scrolls to, and a click there chooses the row under the mouse.
#include <QTest>
#include <string>

#include "register_window_fixture.h"
#include "rtl/number_text.h"
#include "ui/button.h"
#include "ui/label.h"

namespace {

constexpr int kRows = 100000;

TEST_F(RegisterWindowTest, LargestTableFillsTheGridAndScrollsToAnyRow) {
  PlugBoard();
  OpenWindow(files_.Write("regmap.ini", "[Common]\r\nBytes=" + std::to_string(kRows) +
                                            "\r\n[Byte77777]\r\nAddress=2A\r\nName=FAR\r\n"));
  TStringGrid* grid = W().RegMapGrid;
  ASSERT_EQ(grid->RowCount(), kRows + 1);
  EXPECT_EQ(grid->Cells(0, kRows), "99H");  // "99999H"
  EXPECT_EQ(grid->Cells(1, kRows), "reg99999");
  EXPECT_EQ(grid->Cells(1, 77778), "FAR");
  EXPECT_EQ(ValueCell(kRows - 1), "0000 0000") << "the Value column filled at start";

  const QWidget* view = grid->Handle()->findChild<QWidget*>("qt_scrollarea_viewport");
  ASSERT_NE(view, nullptr);
  for (int row : {kRows - 1, 77777, 40000, 0}) {
    ChooseRow(row);
    ASSERT_EQ(grid->Row(), row + 1);
    const TRect rect = grid->CellRect(1, row + 1);
    ASSERT_GT(rect.Height(), 0) << row;
    EXPECT_GE(rect.Top, grid->RowHeights(0)) << row << ": below the header";
    EXPECT_LE(rect.Bottom, view->height()) << row << ": in view";
    int c = -1;
    int r = -1;
    ASSERT_TRUE(grid->MouseToCell(rect.Left + 3, rect.Top + 3, c, r)) << row;
    EXPECT_EQ(c, 1);
    EXPECT_EQ(r, row + 1);
  }
  // The row above the chosen one, clicked, becomes the bit editor's register.
  ChooseRow(77777);
  const TRect above = grid->CellRect(1, 77777);
  ASSERT_GT(above.Height(), 0);
  QTest::mouseClick(grid->Handle()->findChild<QWidget*>("qt_scrollarea_viewport"), Qt::LeftButton, {},
                    QPoint(above.Left + 3, above.Top + 3));
  EXPECT_EQ(grid->Row(), 77777);
  EXPECT_EQ(W().NameLbl->Caption(), "reg77776");
  Chip().SetRegister(0x76, 0x3C);  // "77776H"
  EXPECT_EQ(CommandsOf(1, [&] { QTest::mouseClick(W().ReadBtn->Handle(), Qt::LeftButton); }),
            std::vector<std::string>{"I3276"});
  EXPECT_EQ(ValueCell(77776), "0011 1100");
}

}  // namespace
