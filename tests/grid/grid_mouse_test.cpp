// The grid's mouse on headless panels: selection by pressing, releasing and dragging, scroll bar
// presses and drags, column resizing, header looks, tips over cut and link cells.

#include <gtest/gtest.h>

#include "grid/grid_colors.h"
#include "grid/tooltip_grid_tips.h"
#include "tests/grid/grid_fixture.h"

namespace grid {
namespace {

using testing::GridFixture;
using ui::MouseButton;

struct MouseGrid : GridFixture {
  MouseGrid() {
    addColumns({120, 120, 60});
    addRows(100);
    layOut();
  }
  // Panel-relative y in the middle of the shown row position i.
  static int rowY(int position) { return (position - 1) * 30 + 15; }
  void press(ui::Control& panel, int x, int y, int keys = 0, MouseButton button = MouseButton::Left) {
    user.pressMouse(panel, {x, y, keys, button});
  }
  void release(ui::Control& panel, int x, int y, int keys = 0, MouseButton button = MouseButton::Left) {
    user.releaseMouse(panel, {x, y, keys, button});
  }
  void move(ui::Control& panel, int x, int y, int keys = 0) { user.moveMouse(panel, {x, y, keys, MouseButton::None}); }
  void click(int position, int keys = 0) {
    press(data, 10, rowY(position), keys);
    release(data, 10, rowY(position), keys);
  }
};

TEST(GridSelectionTest, ClicksWithShiftAndCtrl) {
  MouseGrid f;
  f.click(2);
  EXPECT_EQ(f.grid.selection(), (std::vector<std::int32_t>{2}));
  f.click(5, ui::kShift);
  EXPECT_EQ(f.grid.selection(), (std::vector<std::int32_t>{2, 3, 4, 5}));
  f.click(1, ui::kCtrl);
  EXPECT_EQ(f.grid.selection(), (std::vector<std::int32_t>{1, 2, 3, 4, 5}));
  f.click(3, ui::kShift);  // from the first entry, 1
  EXPECT_EQ(f.grid.selection(), (std::vector<std::int32_t>{1, 2, 3}));
  f.click(4, ui::kCtrl | ui::kShift);
  EXPECT_EQ(f.grid.selection(), (std::vector<std::int32_t>{4}));
  // Below the last row of a short grid: the selection empties and no row 0 comes in.
  f.grid.clearRows(true);
  f.addRows(2);
  f.grid.selectRow(1, true);
  f.click(10);
  EXPECT_TRUE(f.grid.selection().empty());
  EXPECT_EQ(f.grid.pressRow(), 0);
}

TEST(GridSelectionTest, PressOnOneRowAndReleaseOnAnotherSelectsByTheDragOnly) {
  MouseGrid f;
  f.grid.selectRow(9, true);
  f.press(f.data, 10, MouseGrid::rowY(2));
  f.release(f.data, 10, MouseGrid::rowY(4));
  EXPECT_EQ(f.grid.selection(), (std::vector<std::int32_t>{9}));

  f.press(f.data, 10, MouseGrid::rowY(2));
  f.move(f.data, 11, MouseGrid::rowY(2));  // the same row: nothing
  EXPECT_EQ(f.grid.selection(), (std::vector<std::int32_t>{9}));
  f.move(f.data, 10, MouseGrid::rowY(3));
  f.move(f.data, 10, MouseGrid::rowY(4));
  f.release(f.data, 10, MouseGrid::rowY(4));
  EXPECT_EQ(f.grid.selection(), (std::vector<std::int32_t>{2, 3, 4}));
  // Upwards, the rows go from the pressed one towards the pointer.
  f.press(f.data, 10, MouseGrid::rowY(6));
  f.move(f.data, 12, MouseGrid::rowY(4));  // a position not seen last
  f.release(f.data, 10, MouseGrid::rowY(4));
  EXPECT_EQ(f.grid.selection(), (std::vector<std::int32_t>{6, 5, 4}));
}

TEST(GridSelectionTest, DraggingOntoTheLastShownRowScrollsDown) {
  MouseGrid f;
  const int shown = f.grid.visibleRowCount();
  f.press(f.data, 10, MouseGrid::rowY(1));
  f.move(f.data, 10, MouseGrid::rowY(shown));
  EXPECT_EQ(f.grid.rowOffset(), 1);
  f.move(f.data, 12, MouseGrid::rowY(shown));  // now row shown + 1 is under the pointer
  EXPECT_EQ(f.grid.rowOffset(), 2);
  EXPECT_EQ(f.grid.selection().back(), shown + 1);
  f.move(f.data, 10, MouseGrid::rowY(1));  // the first shown row scrolls back up
  EXPECT_EQ(f.grid.rowOffset(), 1);
  f.release(f.data, 10, MouseGrid::rowY(1));
}

TEST(GridSelectionTest, OtherModes) {
  MouseGrid f;
  f.grid.setSelectionMode(SelectionMode::Single);
  f.press(f.data, 10, MouseGrid::rowY(2));
  f.release(f.data, 10, MouseGrid::rowY(3), ui::kCtrl);
  EXPECT_EQ(f.grid.selection(), (std::vector<std::int32_t>{3}));
  f.grid.setSelectionMode(SelectionMode::None);
  f.click(2);
  EXPECT_TRUE(f.grid.selection().empty());
}

TEST(GridScrollBarMouseTest, VerticalButtonsTrackThumbAndRightPresses) {
  MouseGrid f;
  ASSERT_TRUE(f.vScroll.visible());
  const int height = f.vScroll.bounds().height;  // 450: no horizontal bar
  const int track = height - 38;
  f.press(f.vScroll, 9, height - 5);  // second button: one page
  EXPECT_EQ(f.grid.rowOffset(), 15);
  f.release(f.vScroll, 9, height - 5);
  f.press(f.vScroll, 9, 5);
  EXPECT_EQ(f.grid.rowOffset(), 0);
  f.release(f.vScroll, 9, 5);
  f.press(f.vScroll, 9, 36 + track / 2);  // the track jumps proportionally
  EXPECT_EQ(f.grid.rowOffset(), 50);
  f.release(f.vScroll, 9, 36 + track / 2);

  f.grid.scrollToTop();
  f.press(f.vScroll, 9, 30);  // on the thumb
  f.move(f.vScroll, 9, 30 + 103);
  EXPECT_EQ(f.grid.rowOffset(), 103 * 100 / track);
  // The drag goes on over the data area (the bar's top is 2 px below the data area's top).
  f.move(f.data, 9, 30 + 206 + 2);
  EXPECT_EQ(f.grid.rowOffset(), 206 * 100 / track);
  f.release(f.data, 9, 30);
  f.move(f.vScroll, 9, 300);
  EXPECT_EQ(f.grid.rowOffset(), 206 * 100 / track);

  f.press(f.vScroll, 9, height - 5, 0, MouseButton::Right);
  EXPECT_EQ(f.grid.rowOffset(), 85);
  f.release(f.vScroll, 9, height - 5, 0, MouseButton::Right);
  // On the last page the second button changes nothing.
  f.press(f.vScroll, 9, height - 5);
  EXPECT_EQ(f.grid.rowOffset(), 85);
  f.release(f.vScroll, 9, height - 5);
  f.press(f.vScroll, 9, 5, 0, MouseButton::Right);
  EXPECT_EQ(f.grid.rowOffset(), 0);
}

TEST(GridScrollBarMouseTest, HorizontalButtonsScrollOneColumn) {
  GridFixture f;
  f.addColumns({300, 300, 300, 300, 300});
  f.addRows(3);
  f.layOut();
  ASSERT_TRUE(f.hScroll.visible());
  const int width = f.hScroll.bounds().width;
  f.user.pressMouse(f.hScroll, {width - 5, 9, 0, MouseButton::Left});
  EXPECT_EQ(f.grid.columnOffset(), 1);
  f.user.releaseMouse(f.hScroll, {width - 5, 9, 0, MouseButton::Left});
  f.user.pressMouse(f.hScroll, {5, 9, 0, MouseButton::Left});
  EXPECT_EQ(f.grid.columnOffset(), 0);
  f.user.releaseMouse(f.hScroll, {5, 9, 0, MouseButton::Left});
  f.user.pressMouse(f.hScroll, {width - 5, 9, 0, MouseButton::Right});
  EXPECT_EQ(f.grid.columnOffset(), 3);  // the last columns
  EXPECT_EQ(f.grid.columnAt(0), 4);
}

TEST(GridHeaderTest, HoverPressedLooksAndTheSizingPointer) {
  MouseGrid f;
  f.forgetDrawings();
  f.move(f.header, 50, 10);
  auto fills = [&] {
    std::vector<ui::Color> colours;
    for (const auto& op : f.header.recording().operations()) {
      if (op.kind == ui::headless::DrawKind::Rectangle) colours.push_back(*op.state.brush);
    }
    return colours;
  };
  EXPECT_EQ(fills(), (std::vector<ui::Color>{colors::kHeaderHover}));
  EXPECT_EQ(f.header.pointer(), ui::PointerShape::Arrow);
  EXPECT_FALSE(f.grid.isOnColumnBorder());
  f.move(f.header, 119, 10);
  EXPECT_TRUE(f.grid.isOnColumnBorder());
  EXPECT_EQ(f.header.pointer(), ui::PointerShape::ResizeHorizontal);
  f.move(f.header, 123, 10);  // 3 px right of the border: the next column, its left border
  EXPECT_FALSE(f.grid.isOnColumnBorder());
  f.forgetDrawings();
  f.press(f.header, 150, 10);
  EXPECT_EQ(fills(), (std::vector<ui::Color>{colors::kHeaderPressed}));
  int released = 0;
  f.grid.onHeaderReleased = [&] { ++released; };
  f.release(f.header, 150, 10);
  EXPECT_EQ(released, 1);
  // Leaving the header for the data area shows the hovered cell normal again.
  f.forgetDrawings();
  f.move(f.data, 150, 40);
  EXPECT_EQ(fills(), (std::vector<ui::Color>{colors::kHeaderNormal}));
  // A header painted anew (new columns, a new page) shows no hover; the pointer coming back onto
  // the column it was on before shows it again.
  f.move(f.header, 50, 10);
  f.grid.scrollColumns();
  f.forgetDrawings();
  f.move(f.header, 51, 11);
  EXPECT_EQ(fills(), (std::vector<ui::Color>{colors::kHeaderHover}));
  // A new title is shown at once: the header is told to show its drawing.
  const int refreshes = f.header.refreshCount();
  f.grid.setColumnTitle(1, "列1>>");
  EXPECT_GT(f.header.refreshCount(), refreshes);
}

TEST(GridHeaderTest, DraggingABorderLeftOfTheColumnGivesWidthZeroAndPassesTheNegativeWidth) {
  MouseGrid f;
  std::vector<std::pair<int, int>> resized;
  f.grid.onColumnResized = [&](int column, int width) { resized.push_back({column, width}); };
  int released = 0;
  f.grid.onHeaderReleased = [&] { ++released; };
  f.move(f.header, 240, 10);
  ASSERT_TRUE(f.grid.isOnColumnBorder());
  f.press(f.header, 240, 10);
  f.move(f.header, 260, 10);
  EXPECT_EQ(f.grid.columnWidth(2), 140);
  f.move(f.header, 100, 10);
  EXPECT_EQ(f.grid.columnWidth(2), 0);
  EXPECT_EQ(f.grid.columnLeft(3), 120);  // the column takes no space
  EXPECT_EQ(resized, (std::vector<std::pair<int, int>>{{2, 140}, {2, -20}}));
  // The drag ends with a release over the data area.
  f.release(f.data, 100, 10);
  EXPECT_EQ(released, 1);
  f.move(f.header, 300, 10);
  EXPECT_EQ(f.grid.columnWidth(2), 0);
}

TEST(GridTipsTest, OnlyCutCellsAndLinkCellsGetTips) {
  MouseGrid f;
  f.grid.setCell(1, 3, "a text too long for sixty pixels");
  f.move(f.data, 10, MouseGrid::rowY(1));  // shown whole
  EXPECT_TRUE(f.tips.shown.empty());
  f.move(f.data, 250, MouseGrid::rowY(1));  // the cut cell of the same row
  ASSERT_EQ(f.tips.shown.size(), 1u);
  EXPECT_EQ(f.tips.shown[0].text, "a text too long for sixty pixels");
  f.move(f.data, 251, MouseGrid::rowY(1));  // the same cell: not examined again
  EXPECT_EQ(f.tips.shown.size(), 1u);
  const int hidden = f.tips.hidden;
  f.move(f.data, 500, MouseGrid::rowY(1));  // right of the last column
  EXPECT_EQ(f.tips.hidden, hidden + 1);

  f.form.fields[0].kind = 23;  // FTP link
  f.form.fields[1].kind = 24;  // QQ link
  std::vector<std::pair<int, int>> reads;
  f.grid.setStoredValueReader([&](int recordId, int field) {
    reads.push_back({recordId, field});
    return base::TextValue(field == 1 ? "u||p||host" : "标题||12345");
  });
  f.move(f.data, 10, MouseGrid::rowY(2));
  f.move(f.data, 130, MouseGrid::rowY(2));
  EXPECT_EQ(reads, (std::vector<std::pair<int, int>>{{102, 1}, {102, 2}}));
  ASSERT_EQ(f.tips.shown.size(), 3u);
  // The password is not shown to whoever looks at the screen.
  EXPECT_EQ(f.tips.shown[1].text, "点击打开或按住Alt键点击复制：FTP://u:****@host");
  EXPECT_EQ(f.tips.shown[2].text,
            "点击打开或按住Alt键点击复制：http://wpa.qq.com/msgrd?v=3&uin=12345&site=qq&menu=yes");
  f.grid.setChatHost("chat.example.org:8080");
  f.move(f.data, 130, MouseGrid::rowY(1));
  EXPECT_EQ(f.tips.shown.back().text,
            "点击打开或按住Alt键点击复制：http://chat.example.org:8080/msgrd?v=3&uin=12345&site=qq&menu=yes");
  // A value that cannot be read gives empty parts.
  f.grid.setStoredValueReader([](int, int) { return base::TextValue(); });
  f.move(f.data, 10, MouseGrid::rowY(3));
  EXPECT_EQ(f.tips.shown.back().text, "点击打开或按住Alt键点击复制：FTP://:@");
}

TEST(GridCellEventsTest, ReleasesAndRightPressesReportTheCellUnderThePointer) {
  MouseGrid f;
  std::vector<CellEvent> released, rightPressed;
  f.grid.onCellReleased = [&](const CellEvent& e) {
    // The release comes after the selection has followed the click.
    EXPECT_EQ(f.grid.firstSelectedRow(), e.row == 0 ? -1 : e.row);
    released.push_back(e);
  };
  f.grid.onCellRightPressed = [&](const CellEvent& e) { rightPressed.push_back(e); };
  f.grid.setRowOffset(10);
  f.click(2, ui::kAlt);
  ASSERT_EQ(released.size(), 1u);
  EXPECT_EQ(released[0].sender, &f.grid);
  EXPECT_EQ(released[0].row, 12);
  EXPECT_EQ(released[0].column, 1);
  EXPECT_EQ(released[0].keys, ui::kAlt);
  EXPECT_EQ(released[0].at, (ui::Point{10, MouseGrid::rowY(2)}));

  f.press(f.data, 250, MouseGrid::rowY(3), ui::kCtrl, MouseButton::Right);
  f.release(f.data, 250, MouseGrid::rowY(3), ui::kCtrl, MouseButton::Right);  // no event of its own
  ASSERT_EQ(rightPressed.size(), 1u);
  EXPECT_EQ(rightPressed[0].row, 13);
  EXPECT_EQ(rightPressed[0].column, 3);
  EXPECT_EQ(rightPressed[0].keys, ui::kCtrl);
  EXPECT_EQ(f.grid.selection(), (std::vector<std::int32_t>{12}));  // a right press selects nothing itself

  // Right of the last column there is no column; with few rows, below the last row no row.
  f.press(f.data, 500, MouseGrid::rowY(1), 0, MouseButton::Right);
  EXPECT_EQ(rightPressed.back().column, 0);
  EXPECT_EQ(rightPressed.back().row, 11);
  f.grid.setRowOffset(0);
  f.grid.clearRows(true);
  f.addRows(2);
  f.click(5);
  EXPECT_EQ(released.back().row, 0);
  EXPECT_EQ(released.back().column, 1);
  EXPECT_EQ(released.size(), 2u);
}

TEST(GridDetachTest, ADetachedGridLetsGoOfItsPanels) {
  MouseGrid f;
  f.grid.detach();
  f.forgetDrawings();
  f.click(2);
  f.grid.appendRow({"x"}, 0, 1);
  f.grid.scrollColumns();
  EXPECT_TRUE(f.grid.selection().empty());
  EXPECT_TRUE(f.data.recording().operations().empty());
  EXPECT_EQ(f.grid.rowCount(), 101);
}

TEST(GridWheelTest, ATurnScrollsTwiceItsStepsTheOtherWay) {
  MouseGrid f;
  f.grid.wheel(-2);
  EXPECT_EQ(f.grid.rowOffset(), 4);
  f.grid.wheel(2);
  f.grid.wheel(2);
  EXPECT_EQ(f.grid.rowOffset(), 0);
}

TEST(GridTipsTest, TheTooltipWindowHoldsOneTipForTheDataPanel) {
  MouseGrid f;
  TooltipGridTips tooltips(f.toolkit, f.data);
  f.grid.setTips(&tooltips);
  f.grid.setCell(1, 3, "一段六十像素放不下的很长的文字");
  f.move(f.data, 250, MouseGrid::rowY(1));
  EXPECT_EQ(tooltips.helper().toolTexts(), (std::vector<base::TextValue>{"一段六十像素放不下的很长的文字"}));
  f.grid.setCell(2, 3, "another text too long for sixty pixels");
  f.move(f.data, 250, MouseGrid::rowY(2));
  EXPECT_EQ(tooltips.helper().toolTexts(), (std::vector<base::TextValue>{"another text too long for sixty pixels"}));
  f.move(f.data, 10, MouseGrid::rowY(2));  // a cell shown whole
  EXPECT_EQ(tooltips.helper().toolCount(), 0);
  f.grid.setTips(&f.tips);
}

}  // namespace
}  // namespace grid
