// Properties the window relies on: grid cells and drawing order, canvas and image list
// pictures, fonts, labels, status panels, memo lines, the application's forms.
#include <gtest/gtest.h>

#include <QAbstractScrollArea>
#include <QApplication>
#include <QComboBox>
#include <QEvent>
#include <QFontInfo>
#include <QImage>
#include <QLineEdit>
#include <QPixmap>
#include <QTest>
#include <QWidget>
#include <functional>

#include "ui/scripted_dialogs.h"
#include "ui/vcl.h"

namespace {
// Exercises properties and drawing of the controls and the application's handling of its forms,
// going through Handle() to the Qt widget where pixels, fonts or events matter. Controls on the
// stack are declared after the form that owns them, so they are destroyed before it. Drawing is
// tested by grabbing a widget into an image, which makes it paint at once, so the paint handlers
// run inside Grab. The Application tests share one global object: they begin with Initialize and
// end with DestroyForms and another Initialize, so that a later test finds it ready to run.
QImage Grab(TControl* c) {
  return c->Handle()->grab().toImage();
}

// A 16 x 16 picture of one colour.
int AddSolid(TImageList& list, std::uint32_t argb) {
  // 256 is 16 times 16, one ARGB value for each pixel.
  std::vector<std::uint32_t> pixels(256, argb);
  return list.AddPixels(pixels.data(), 16, 16);
}

TEST(StringGrid, CellsOutOfRangeAreEmptyAndIgnored) {
  TForm form(nullptr);
  TStringGrid grid(&form);
  grid.SetColCount(4);
  grid.SetRowCount(64);
  grid.SetCells(3, 63, "last");
  // Indexes run from 0 to count - 1, so column 4 and row 64 are just outside a grid of 4 x 64.
  grid.SetCells(4, 0, "x");
  grid.SetCells(0, 64, "x");
  grid.SetCells(-1, -1, "x");
  EXPECT_EQ(grid.Cells(3, 63), "last");
  EXPECT_EQ(grid.Cells(4, 0), "");
  EXPECT_EQ(grid.Cells(-1, 5), "");
  grid.SetRowCount(6);  // shrinking keeps the kept cells and the current row in range
  grid.SetCells(3, 5, "five");
  EXPECT_EQ(grid.Cells(3, 63), "");
  // Only rows 0 to 5 are left, so 60 is cut to the last one.
  grid.SetRow(60);
  EXPECT_EQ(grid.Row(), 5);
  EXPECT_EQ(grid.ColWidths(9), 0);
}

TEST(StringGrid, SizesAndFixedPart) {
  TForm form(nullptr);
  TStringGrid grid(&form);
  grid.SetColCount(9);
  grid.SetRowCount(13);
  grid.SetDefaultColWidth(50);
  grid.SetDefaultRowHeight(20);
  grid.SetColWidths(0, 28);
  EXPECT_EQ(grid.ColWidths(0), 28);
  EXPECT_EQ(grid.ColWidths(8), 50);
  EXPECT_EQ(grid.RowHeights(12), 20);
  // Column 0 is 28 wide and its line takes 1, so column 1 starts at 29; row 1 starts at 20 + 1 =
  // 21. Adding the default 50 x 20 gives 79 and 41.
  EXPECT_EQ(grid.CellRect(1, 1), (TRect{29, 21, 79, 41}));
  grid.SetGridLineWidth(0);
  // Without lines both offsets drop by one, and the cell keeps its 50 x 20.
  EXPECT_EQ(grid.CellRect(1, 1), (TRect{28, 20, 78, 40}));
  // Nothing has moved the selection yet: it starts at the first cell past the fixed column and
  // row.
  EXPECT_EQ(grid.Col(), 1);
  EXPECT_EQ(grid.Row(), 1);
  grid.SetFixedRows(0);
  grid.SetRow(0);
  EXPECT_EQ(grid.Row(), 0);
}

TEST(StringGrid, DrawCellComesAfterTheCellsTextWithItsRectangle) {
  TForm form(nullptr);
  TImageList marks(&form);
  int red = AddSolid(marks, 0xFFFF0000);
  TStringGrid grid(&form);
  grid.SetBounds(0, 0, 200, 100);
  grid.SetColCount(3);
  grid.SetRowCount(3);
  grid.SetFixedColor(RGB(255, 255, 128));
  grid.SetCells(1, 1, "WWWWWWWW");
  int calls = 0;
  TRect seen;
  grid.OnDrawCell = [&](TObject*, int c, int r, TRect rect, TGridDrawState state) {
    ++calls;
    if (c == 1 && r == 1) {
      seen = rect;
      EXPECT_EQ(state & gdFixed, 0);
      marks.Draw(grid.Canvas(), rect.Left, rect.Top, red);
    }
    if (c == 0 && r == 0) {
      EXPECT_NE(state & gdFixed, 0);
    }
  };
  QImage image = Grab(&grid);
  // One paint calls the handler for all 3 x 3 cells, the fixed ones included.
  EXPECT_EQ(calls, 9);
  EXPECT_EQ(seen, grid.CellRect(1, 1));
  // The mark lies over the text: its pixels are red where the text would be.
  int border = grid.Handle()->width() - static_cast<QAbstractScrollArea*>(grid.Handle())->viewport()->width();
  // Cell rectangles count from the viewport, while the image shows the whole widget with its
  // frame. The frame is as wide at the left as at the right, so half the difference in width moves
  // a cell's place into the image.
  int off = border / 2;
  EXPECT_EQ(image.pixelColor(seen.Left + off + 4, seen.Top + off + 6), QColor(255, 0, 0));
  // A fixed cell in the fixed colour.
  EXPECT_EQ(image.pixelColor(off + 30, off + 10), QColor(255, 255, 128));
  // Drawing outside a paint does nothing.
  marks.Draw(grid.Canvas(), 0, 0, red);
}

TEST(PaintBox, CanvasDrawsLinesTextAndPicturesOnlyWhilePainting) {
  TForm form(nullptr);
  TImageList lamps(&form);
  int green = AddSolid(lamps, 0xFF00C000);
  TPaintBox box(&form);
  box.SetBounds(0, 0, 60, 40);
  box.OnPaint = [&](TObject*) {
    TCanvas* c = box.Canvas();
    // The pen and font are set inside the handler, just before the calls that use them.
    c->Pen().Color = clBlue;
    c->MoveTo(0, 30);
    c->LineTo(50, 30);
    c->Draw(2, 2, &lamps, green);
    c->Draw(30, 2, &lamps, 7);  // no such picture: nothing
    c->Font().SetColor(clRed);
    c->TextOut(20, 20, "I");
  };
  QImage image = Grab(&box);
  // Inside the picture, which starts at (2, 2) and is 16 wide and high, so it reaches to 17.
  EXPECT_EQ(image.pixelColor(5, 5), QColor(0, 192, 0));
  EXPECT_EQ(image.pixelColor(10, 30), QColor(0, 0, 255));
  EXPECT_EQ(image.pixelColor(49, 30), QColor(0, 0, 255));
  EXPECT_NE(image.pixelColor(50, 30), QColor(0, 0, 255));  // the end point is not drawn
  box.Canvas()->LineTo(0, 0);                              // not painting: no effect, no crash
  EXPECT_FALSE(box.Canvas()->Painting());
}

TEST(ImageList, PicturesKeepTheirSizeAndBadInputIsRefused) {
  TImageList list(nullptr);
  // The first string says 2 wide, 2 high, 2 colours and 1 character per pixel; then come the two
  // colours and the two rows.
  static const char* const kXpm[] = {"2 2 2 1", "a c #FF0000", "b c #0000FF", "ab", "ba"};
  int i = list.AddXpm(kXpm);
  ASSERT_EQ(i, 0);
  EXPECT_EQ(list.PixelAt(0, 0, 0), 0xFFFF0000u);  // scaled up to 16 x 16
  // The row ab is spread over 16 pixels, so its left end is the red of a and its right end the
  // blue of b.
  EXPECT_EQ(list.PixelAt(0, 15, 0), 0xFF0000FFu);
  // Column 16 is one past the last; a pixel outside the picture reads as 0, which is fully
  // transparent.
  EXPECT_EQ(list.PixelAt(0, 16, 0), 0u);
  // A refused picture gives -1 and takes no index, so the count below is still 1, for the XPM
  // alone.
  EXPECT_EQ(list.AddPixels(nullptr, 16, 16), -1);
  EXPECT_EQ(list.AddData(reinterpret_cast<const std::uint8_t*>("junk"), 4), -1);
  EXPECT_EQ(list.AddFile("/nonexistent/x.png"), -1);
  EXPECT_EQ(list.Count(), 1);
  EXPECT_TRUE(list.Pixmap(3).isNull());
}

TEST(Fonts, WindowsNamesMapToTheSansFontAtTheirPixelHeight) {
  TForm form(nullptr);
  TLabel label(&form);
  form.Font().SetName("MS Sans Serif");
  form.Font().SetHeight(10);
  EXPECT_EQ(label.Font().Height(), 10);  // children follow their parent's font
  label.Font().SetName("Arial");
  // The sign is dropped: both Height() and the Qt font's pixel size come out as 9.
  label.Font().SetHeight(-9);
  form.Font().SetHeight(12);
  EXPECT_EQ(label.Font().Height(), 9);  // its own font now
  QFont f = label.Handle()->font();
  EXPECT_EQ(f.pixelSize(), 9);
  // QFontInfo describes the font really matched. The kind of font is compared and not the family
  // name, which depends on the fonts installed.
  EXPECT_EQ(QFontInfo(f).styleHint(), QFontInfo(form.Handle()->font()).styleHint());
  label.Font().SetColor(clRed);
  EXPECT_EQ(label.Handle()->palette().color(QPalette::WindowText), QColor(255, 0, 0));
}

TEST(Labels, AutoSizeFollowsTheCaptionAndLabeledEditsCarryTheirLabel) {
  TForm form(nullptr);
  TLabel label(&form);
  label.SetCaption("Register Name");
  int wide = label.Width();
  label.SetCaption("R");
  EXPECT_LT(label.Width(), wide);
  EXPECT_GT(label.Height(), 0);
  auto* edit = new TLabeledEdit(&form);
  edit->EditLabel()->SetCaption("Program counter 1");
  edit->SetBounds(20, 228, 73, 21);
  TLabel* caption = edit->EditLabel();
  // SetBounds on the edit moves its label too: same left edge, and a gap of 3 between the label's
  // bottom and the edit's top.
  EXPECT_EQ(caption->Left(), 20);
  EXPECT_EQ(caption->Top() + caption->Height() + 3, 228);
  edit->Hide();
  EXPECT_FALSE(caption->Visible());
}

// A label given its own caption again keeps the size it has (no refit); a new caption
// fits again, measured in the font the label has now.
TEST(Labels, TheSameCaptionAgainKeepsTheSizeAndFontChangesMeasureAgain) {
  TForm form(nullptr);
  TLabel label(&form);
  label.SetCaption("WWW");
  const int fitted = label.Width();
  label.SetWidth(fitted + 50);
  label.SetCaption("WWW");
  EXPECT_EQ(label.Width(), fitted + 50);
  // Passing through W makes WWW a new caption again, and only a new caption brings the fitted
  // width back here.
  label.SetCaption("W");
  label.SetCaption("WWW");
  EXPECT_EQ(label.Width(), fitted);
  label.Font().SetHeight(30);
  // The font change alone has fitted the label again, with no new caption set.
  const int big = label.Width();
  EXPECT_GT(big, fitted);
  label.SetCaption("W");
  label.SetCaption("WWW");
  EXPECT_EQ(label.Width(), big);
  label.Font().SetHeight(11);
  // At a height of 11 the text measures as it did in the first fit, so the label started with a
  // font of that size.
  EXPECT_EQ(label.Width(), fitted);
}

// A font value set to what the font has changes nothing: the control keeps following its
// parent's font. A real change ends that, as before.
TEST(Fonts, TheSameValueAgainKeepsFollowingTheParent) {
  TForm form(nullptr);
  TPanel panel(&form);
  TButton button(&panel);
  ASSERT_TRUE(button.ParentFont());
  const TFont& own = button.Font();
  button.Font().SetColor(own.Color());
  button.Font().SetName(own.Name());
  button.Font().SetHeight(own.Height());
  button.Font().SetSize(own.Size());
  button.Font().SetStyle(own.Style());
  button.Font().SetBold(own.Bold());
  EXPECT_TRUE(button.ParentFont());
  panel.Font().SetHeight(17);
  EXPECT_EQ(button.Font().Height(), 17);
  // A change of colour detaches the whole font, height included: the button keeps its 17 when the
  // panel goes to 19.
  button.Font().SetColor(clRed);
  EXPECT_FALSE(button.ParentFont());
  panel.Font().SetHeight(19);
  EXPECT_EQ(button.Font().Height(), 17);
  EXPECT_EQ(button.Handle()->palette().color(QPalette::ButtonText), QColor(Qt::red));
}

// Counts the paints and tool-tip changes that reach one widget.
class EventCounter : public QObject {
 public:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() == QEvent::Paint) ++paints;
    if (event->type() == QEvent::ToolTipChange) ++tips;
    // False lets the event go on to the widget, so counting does not change what it does.
    return false;
  }
  int paints = 0;
  int tips = 0;
};

// Captions and hints set to what a control shows already neither change nor repaint it,
// on a shown window; different ones do.
TEST(Controls, TheSameCaptionOrHintAgainDoesNotRepaint) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 300, 200);
  auto* button = new TButton(&form);
  auto* speed = new TSpeedButton(&form);
  speed->SetBounds(100, 0, 60, 22);
  button->SetCaption("Write");
  speed->SetCaption("CHIP_EN");
  button->SetHint("sends the value");
  speed->SetHint("the chip's enable bit");
  form.Show();
  // A window gets its paints only once it is exposed, so counting before that would prove nothing.
  ASSERT_TRUE(QTest::qWaitForWindowExposed(form.Handle()->window()));
  // One setter of one control. The now value must be what the control was given above, or the
  // first call would be a real change.
  struct Case {
    TControl* control;
    std::function<void(const AnsiString&)> set;
    AnsiString now;
  };
  const Case cases[] = {
      {button, [button](const AnsiString& t) { button->SetCaption(t); }, "Write"},
      {speed, [speed](const AnsiString& t) { speed->SetCaption(t); }, "CHIP_EN"},
      {button, [button](const AnsiString& t) { button->SetHint(t); }, "sends the value"},
      {speed, [speed](const AnsiString& t) { speed->SetHint(t); }, "the chip's enable bit"},
  };
  for (const Case& c : cases) {
    EventCounter counter;
    c.control->Handle()->installEventFilter(&counter);
    // Lets paints still pending from earlier steps run before the counters go back to zero.
    QApplication::processEvents();
    counter.paints = counter.tips = 0;
    c.set(c.now);
    c.control->Repaint();  // a handler's repaint still paints
    QApplication::processEvents();
    EXPECT_EQ(counter.tips, 0) << c.now;
    const int repainted = counter.paints;
    // The one paint is the one that Repaint() asks for.
    EXPECT_EQ(repainted, 1) << c.now;
    c.set(c.now + "!");
    QApplication::processEvents();
    // A new caption costs one paint and a new hint one tool-tip change. Adding both counters lets
    // one check serve both kinds of case.
    EXPECT_EQ(counter.tips + counter.paints, repainted + 1) << c.now;
    c.control->Handle()->removeEventFilter(&counter);
  }
  EXPECT_EQ(button->Caption(), "Write!");
  EXPECT_EQ(speed->Hint(), "the chip's enable bit!");
}

TEST(StatusBar, PanelsHoldWidthsAndTextsAndOddIndexesAreHarmless) {
  TForm form(nullptr);
  TStatusBar bar(&form);
  bar.AddPanel(100, "USB interface");
  bar.AddPanel(150);
  bar.AddPanel(50);
  EXPECT_EQ(bar.PanelCount(), 3);
  EXPECT_EQ(bar.Panels(0)->Text(), "USB interface");
  EXPECT_EQ(bar.Panels(1)->Width(), 150);
  bar.Panels(2)->SetText("V01");
  EXPECT_EQ(bar.Panels(2)->Text(), "V01");
  // An index without a panel, too high or negative, leads to one shared scratch panel, which is
  // why text written through 7 is read back through -1.
  bar.Panels(7)->SetText("lost");
  EXPECT_EQ(bar.Panels(-1)->Text(), "lost");  // the scratch panel, shown nowhere
  EXPECT_EQ(bar.PanelCount(), 3);
  bar.Repaint();
}

TEST(Memo, LinesAddClearAndIndex) {
  TForm form(nullptr);
  TMemo memo(&form);
  EXPECT_EQ(memo.Lines().Count(), 0);
  memo.Lines().Add("Read I2C[32] 2A - 1F");
  memo.Lines().Add("Write I2C[32] 2A - 1F");
  EXPECT_EQ(memo.Lines().Count(), 2);
  EXPECT_EQ(memo.Lines()[1], "Write I2C[32] 2A - 1F");
  // Reading one past the last line gives an empty text and adds no line.
  EXPECT_EQ(memo.Lines()[2], "");
  memo.Lines().Delete(0);
  // Text() ends the last line with a line feed too.
  EXPECT_EQ(memo.Lines().Text(), "Write I2C[32] 2A - 1F\n");
  memo.Lines().Clear();
  EXPECT_EQ(memo.Lines().Count(), 0);
  memo.Lines().Add("first again");
  EXPECT_EQ(memo.Lines()[0], "first again");
}

TEST(Text, EightBitTextSurvivesTheWidgets) {
  TForm form(nullptr);
  TEdit edit(&form);
  // The literal is split because C is a hex digit and would otherwise be read as part of the
  // escape before it.
  edit.SetText(
      "%/\xC2\xB0"
      "C");  // UTF-8 degree sign
  EXPECT_EQ(edit.Text(),
            "%/\xC2\xB0"
            "C");
  edit.SetText("\xB0");  // not UTF-8: read as Latin-1, comes back as UTF-8
  EXPECT_EQ(edit.Text(), "\xC2\xB0");
}

TEST(RadioGroup, ItemsRebuildKeepsTheSelectionAndEnabling) {
  TForm form(nullptr);
  TRadioGroup group(&form);
  group.SetColumns(4);
  group.Items().Assign({"Disable", "Load", "Run", "Halt"});
  group.SetItemIndex(2);
  group.SetItemEnabled(1, false);
  EXPECT_FALSE(group.ItemEnabled(1));
  EXPECT_TRUE(group.ItemEnabled(0));
  // The four items have indexes 0 to 3; one that does not exist counts as disabled.
  EXPECT_FALSE(group.ItemEnabled(4));
  group.SetItemEnabled(9, false);  // ignored
  // Neither disabling another item nor the ignored index moves the selection.
  EXPECT_EQ(group.ItemIndex(), 2);
}

TEST(ComboBox, TextWithoutItemAndChooseOnlyStyle) {
  TForm form(nullptr);
  TComboBox combo(&form);
  combo.Items().Assign({"D1", "D2", "NC"});
  combo.SetText("D1");
  EXPECT_EQ(combo.Text(), "D1");
  // In the edit style the text stands on its own: it equals the first item, yet selects nothing.
  EXPECT_EQ(combo.ItemIndex(), -1);
  combo.SetItemIndex(2);
  EXPECT_EQ(combo.Text(), "NC");
  // An index past the three items clears the selection.
  combo.SetItemIndex(7);
  EXPECT_EQ(combo.ItemIndex(), -1);
  combo.SetStyle(csDropDownList);
  // In the choose-only style the text has to be one of the items, so setting it selects D2 at
  // index 1.
  combo.SetText("D2");
  EXPECT_EQ(combo.ItemIndex(), 1);
  // Back to an edit field: typing raises one change per key.
  combo.SetStyle(csDropDown);
  // Setting the style it already has must not hook up the edit field a second time; that would
  // show below as more than one change per key.
  combo.SetStyle(csDropDown);
  int changes = 0;
  combo.OnChange = [&](TObject*) { ++changes; };
  QTest::keyClicks(static_cast<QComboBox*>(combo.Handle())->lineEdit(), "ab");
  EXPECT_EQ(changes, 2);
  EXPECT_EQ(combo.ItemIndex(), -1);
}

// Installs OnCreate in its own constructor and counts its runs. The count can reach 1 only if
// CreateForm calls the handler after the constructor is done.
struct MainWindow : TForm {
  explicit MainWindow(TComponent* owner) : TForm(owner) {
    created_in_constructor = OnCreate == nullptr;
    OnCreate = [this](TObject*) { create_runs += 1; };
  }
  bool created_in_constructor = false;
  int create_runs = 0;
};

TEST(Application, CreatesFormsRunsOnCreateAndEndsWhenTheMainFormCloses) {
  Application->Initialize();
  MainWindow* main = nullptr;
  MainWindow* second = nullptr;
  // CreateForm fills in the pointer passed to it, and the first form made becomes the main form.
  Application->CreateForm(main);
  Application->CreateForm(second);
  ASSERT_NE(main, nullptr);
  EXPECT_EQ(Application->MainForm(), main);
  EXPECT_EQ(main->create_runs, 1);
  main->Show();
  // Closing a form that is not the main one leaves the application running.
  second->Close();
  EXPECT_FALSE(Application->Terminated());
  main->Close();
  EXPECT_TRUE(Application->Terminated());
  EXPECT_FALSE(main->Visible());
  Application->DestroyForms();
  EXPECT_EQ(Application->MainForm(), nullptr);
  Application->Initialize();
}

TEST(Application, CloseBoxOfTheMainFormEndsTheRun) {
  Application->Initialize();
  MainWindow* main = nullptr;
  Application->CreateForm(main);
  main->Show();
  main->Handle()->close();  // the window's close box
  EXPECT_TRUE(Application->Terminated());
  Application->DestroyForms();
  Application->Initialize();
}

TEST(Form, OuterSizeCountsTheFrameAndTheMenu) {
  TForm form(nullptr);
  form.SetBounds(0, 0, 905, 712);
  EXPECT_EQ(form.Width(), 905);
  EXPECT_EQ(form.Height(), 712);
  EXPECT_EQ(form.ClientWidth(), 897);
  int without_menu = form.ClientHeight();
  auto* menu = new TMainMenu(&form);
  (new TMenuItem(menu))->SetCaption("File");
  // A menu with an item takes its height out of the client area.
  EXPECT_LT(form.ClientHeight(), without_menu);
  // Deleting the menu must both give the height back and clear the form's pointer to it.
  delete menu;
  EXPECT_EQ(form.ClientHeight(), without_menu);
  EXPECT_EQ(form.Menu(), nullptr);
}
}  // namespace
