// Clicks on the grid's rows in the running program, with a recording shell: link, FTP link and QQ
// link cells opened or (with Alt) copied, right clicks copying a cell or the selected rows, the
// entry panel filled by both, and stored values that must never reach the shell as they are.

#include <algorithm>

#include "grid/link_target.h"
#include "links/cell_action.h"
#include "tests/app/program_fixture.h"
#include "ui/panels.h"
#include "ui/simple_controls.h"
#include "windows/entry_panel_layout.h"
#include "windows/field_control_tag.h"
#include "windows/main_window_settings.h"

namespace app {
namespace {

using testing_support::RecordingShell;
using Opener = RecordingShell::Opener;

// 名称 (key text), 网站 (link), FTP, QQ, 备注 (text).
constexpr char kLinkForm[] = "名称|10|20|0|真||网站|22|0|0|假||FTP|23|0|0|假||QQ|24|0|0|假||备注|10|20|0|假";
enum Column { kName = 1, kSite = 2, kFtp = 3, kQq = 4, kNote = 5 };
constexpr char kChat12345[] = "http://wpa.qq.com/msgrd?v=3&uin=12345&site=qq&menu=yes";

class CellActionTest : public ProgramFixture {
 protected:
  // The list 客户 with these records (fields 1 to 5), its page open.
  std::unique_ptr<Run> openList(const std::vector<std::vector<base::TextValue>>& records) {
    storeForms({{"客户", kLinkForm}});
    auto run = start();
    EXPECT_TRUE(run->clickToolbar(windows::kNewList));
    EXPECT_TRUE(run->clickToolbar(windows::kNewList));  // so that a click on the first one opens it anew
    EXPECT_TRUE(recorddb::setCurrentDatabase("客户"));
    for (const std::vector<base::TextValue>& fields : records) {
      EXPECT_TRUE(recorddb::appendRecord());
      for (std::size_t i = 0; i < fields.size(); ++i) {
        EXPECT_TRUE(recorddb::writeField(static_cast<int>(i) + 1, recorddb::FieldValue::text(fields[i])));
      }
    }
    EXPECT_TRUE(run->user.clickTreeItem(run->tree(), 0));
    EXPECT_EQ(grid(*run).rowCount(), static_cast<int>(records.size()));
    return run;
  }

  static grid::RecordGrid& grid(Run& run) { return run.application.mainWindow()->grid(); }
  static ui::Control& data(Run& run) { return *run.window().control("画板数据"); }
  // A point inside the cell (row from 1, none scrolled away); column 0 means right of the last.
  static ui::Point cellPoint(Run& run, int row, int column) {
    const grid::RecordGrid& g = grid(run);
    const int x = column == 0 ? g.columnRight(g.columnCount()) + 20 : g.columnLeft(column) + 5;
    return {x, (row - 1) * g.rowHeight() + 3};
  }
  static void leftClick(Run& run, int row, int column, int keys = ui::kNoKeys) {
    const ui::Point at = cellPoint(run, row, column);
    run.user.pressMouse(data(run), {at.x, at.y, keys, ui::MouseButton::Left});
    run.user.releaseMouse(data(run), {at.x, at.y, keys, ui::MouseButton::Left});
  }
  static void rightClick(Run& run, int row, int column, int keys = ui::kNoKeys) {
    const ui::Point at = cellPoint(run, row, column);
    run.user.pressMouse(data(run), {at.x, at.y, keys, ui::MouseButton::Right});
    run.user.releaseMouse(data(run), {at.x, at.y, keys, ui::MouseButton::Right});
  }
  // The name box of the open entry panel: what the last record shown in it was.
  static base::TextValue panelName(Run& run) {
    const base::TextValue tag = windows::valueBoxTag({1, 10, 1});
    for (ui::Control* control : run.application.mainWindow()->entryPanel()->window().controls()) {
      if (control->tag() == tag) return dynamic_cast<ui::EditBox&>(*control).text();
    }
    ADD_FAILURE() << "no name box";
    return {};
  }
  static std::vector<RecordingShell::Request> opened(Run& run) { return run.shell.requests; }

  // What a click on a QQ cell opens when the settings name `host` as the chat host.
  base::TextValue chatAddressOpenedWithHost(const base::TextValue& host) {
    {
      settings::SettingsStore store;
      EXPECT_TRUE(store.open(dir.file("砚川·格簿录入台.ini")));
      store.selectSection(windows::kMainSection);
      store.writeText(windows::kChatHostKey, host);
    }
    auto run = openList({{"甲", "", "", "张三||12345", ""}});
    leftClick(*run, 1, kQq);
    return opened(*run).size() == 1 ? opened(*run)[0].target : base::TextValue("(nothing opened)");
  }
};

const std::vector<std::vector<base::TextValue>> kRecords = {
    {"甲", "百度||www.example.com", "user||secret||ftp.example.com", "张三||12345", "备注一"},
    {"乙", "只有标题||", "user||secret||", "李四||", "备注二"},
    {"丙", "||https://example.org/a b", "||||ftp.example.org", "||12345", "备注三"},
    {"丁", "", "", "", "备注四"},
    {"戊", "", "", "", "备注五"},
};

TEST_F(CellActionTest, ALeftClickOpensTheTargetOfEachLinkKind) {
  auto run = openList(kRecords);
  leftClick(*run, 1, kSite);
  leftClick(*run, 1, kFtp);
  leftClick(*run, 1, kQq);
  leftClick(*run, 3, kSite);
  leftClick(*run, 3, kFtp);
  EXPECT_EQ(opened(*run), (std::vector<RecordingShell::Request>{{Opener::Browser, "http://www.example.com"},
                                                                {Opener::FileManager, "FTP://user:secret@ftp.example.com"},
                                                                {Opener::Browser, kChat12345},
                                                                {Opener::Browser, "https://example.org/a%20b"},
                                                                {Opener::FileManager, "FTP://:@ftp.example.org"}}));
  // A text cell only selects its row; no copy, no beep.
  leftClick(*run, 2, kNote);
  EXPECT_EQ(grid(*run).selection(), (std::vector<std::int32_t>{2}));
  EXPECT_EQ(opened(*run).size(), 5u);
  EXPECT_EQ(run->toolkit.clipboardText(), "");
  EXPECT_EQ(run->toolkit.beepCount(), 0);
  EXPECT_TRUE(run->toolkit.messageBoxes().empty());
}

TEST_F(CellActionTest, EmptyAddressesServersAndNumbersOpenNothing) {
  auto run = openList(kRecords);
  for (int column : {kSite, kFtp, kQq}) leftClick(*run, 2, column);
  for (int column : {kSite, kFtp, kQq}) leftClick(*run, 4, column);  // no value at all
  EXPECT_TRUE(opened(*run).empty());
  EXPECT_EQ(run->toolkit.beepCount(), 0);
  EXPECT_TRUE(run->toolkit.messageBoxes().empty());
}

TEST_F(CellActionTest, AltClicksCopyTheWholeTargetAndBeep) {
  auto run = openList(kRecords);
  const std::pair<int, int> cells[] = {{1, kSite}, {1, kFtp}, {1, kQq}, {2, kSite}, {2, kFtp}, {2, kQq}};
  const char* copied[] = {"www.example.com", "FTP://user:secret@ftp.example.com", kChat12345,
                          // empty pieces are copied as they are
                          "", "FTP://user:secret@", "http://wpa.qq.com/msgrd?v=3&uin=&site=qq&menu=yes"};
  for (int i = 0; i < 6; ++i) {
    run->toolkit.setClipboardText("before");
    leftClick(*run, cells[i].first, cells[i].second, ui::kAlt);
    EXPECT_EQ(run->toolkit.clipboardText(), copied[i]) << i;
    EXPECT_EQ(run->toolkit.beepCount(), i + 1);
  }
  EXPECT_TRUE(opened(*run).empty());
  // Alt held with another key still copies: the key state asked for is Alt's alone.
  leftClick(*run, 1, kSite, ui::kAlt | ui::kCtrl);
  EXPECT_EQ(run->toolkit.clipboardText(), "www.example.com");
  EXPECT_TRUE(opened(*run).empty());
}

TEST_F(CellActionTest, ClicksOffTheRowsOrColumnsOpenAndCopyNothing) {
  auto run = openList(kRecords);
  run->toolkit.setClipboardText("before");
  leftClick(*run, 1, 0);
  leftClick(*run, 1, 0, ui::kAlt);
  leftClick(*run, 9, kSite);  // below the last row
  leftClick(*run, 9, kSite, ui::kAlt);
  rightClick(*run, 9, kName);
  rightClick(*run, 1, 0);
  EXPECT_TRUE(opened(*run).empty());
  EXPECT_EQ(run->toolkit.clipboardText(), "before");
  EXPECT_EQ(run->toolkit.beepCount(), 0);
}

TEST_F(CellActionTest, ARightClickSelectsTheRowFillsThePanelAndCopiesTheCellWithoutOpening) {
  auto run = openList(kRecords);
  leftClick(*run, 1, kNote);
  EXPECT_TRUE(run->clickToolbar(windows::kAddRecord));
  ASSERT_NE(run->application.mainWindow()->entryPanel(), nullptr);
  leftClick(*run, 2, kNote);  // a left click fills the open panel
  EXPECT_EQ(panelName(*run), "乙");

  rightClick(*run, 3, kNote);  // one row selected, another row clicked
  EXPECT_EQ(grid(*run).selection(), (std::vector<std::int32_t>{3}));
  EXPECT_EQ(panelName(*run), "丙");
  EXPECT_EQ(run->toolkit.clipboardText(), "备注三");
  EXPECT_EQ(run->toolkit.beepCount(), 1);

  rightClick(*run, 1, kSite);  // a link cell: its text is copied, nothing is opened
  EXPECT_EQ(run->toolkit.clipboardText(), grid(*run).cell(1, kSite));
  EXPECT_EQ(panelName(*run), "甲");
  EXPECT_TRUE(opened(*run).empty());
  // The next left click on a link opens it again: the suppression lasted one release.
  leftClick(*run, 1, kSite);
  EXPECT_EQ(opened(*run).size(), 1u);
}

TEST_F(CellActionTest, RightClicksWithSeveralRowsSelectedCopyWithoutChangingTheSelection) {
  auto run = openList(kRecords);
  leftClick(*run, 2, kName);
  leftClick(*run, 5, kName, ui::kCtrl);
  ASSERT_EQ(grid(*run).selection(), (std::vector<std::int32_t>{2, 5}));
  auto rowText = [&](int row) {
    base::TextValue text;
    for (int c = 1; c <= grid(*run).columnCount(); ++c) text += (c > 1 ? "," : "") + grid(*run).cell(row, c);
    return text;
  };
  rightClick(*run, 1, kNote, ui::kAlt);  // Alt alone: the selected rows in selection order
  EXPECT_EQ(run->toolkit.clipboardText(), rowText(2) + "\r\n" + rowText(5));
  EXPECT_EQ(rowText(5), "戊,,,,备注五");
  rightClick(*run, 3, kNote, ui::kAlt | ui::kShift);  // not Alt alone: the clicked cell
  EXPECT_EQ(run->toolkit.clipboardText(), "备注三");
  EXPECT_EQ(grid(*run).selection(), (std::vector<std::int32_t>{2, 5}));
  EXPECT_EQ(run->toolkit.beepCount(), 2);
  EXPECT_TRUE(opened(*run).empty());
}

TEST_F(CellActionTest, ALeftClickWithThePanelClosedOpensAndFillsNothing) {
  auto run = openList(kRecords);
  EXPECT_EQ(run->application.mainWindow()->entryPanel(), nullptr);
  leftClick(*run, 1, kSite);
  EXPECT_EQ(opened(*run).size(), 1u);
  EXPECT_EQ(run->application.mainWindow()->entryPanel(), nullptr);
}

TEST_F(CellActionTest, StoredValuesThatAreNoWebAddressAreCopiedAndNeverOpened) {
  const char* hostile[] = {"C:\\Windows\\system32\\calc.exe", "file:///etc/passwd", "\\\\host\\share",
                           "javascript:alert(1)", "ftp://example.com/x"};
  std::vector<std::vector<base::TextValue>> records;
  for (const char* address : hostile) records.push_back({"甲", base::TextValue("标题||") + address, "", "", ""});
  // A QQ number that would break the chat address out of its argument, and FTP pieces that try to.
  records.push_back({"乙", "", "u||p||x\" /select,\"C:\\", "||1\\2", ""});
  records.push_back({"丙", "", "a/b@c||p w||a/b.exe", "", ""});
  auto run = openList(records);
  for (int row = 1; row <= 5; ++row) {
    leftClick(*run, row, kSite);
    EXPECT_EQ(run->toolkit.clipboardText(), hostile[row - 1]);
    ASSERT_EQ(run->toolkit.messageBoxes().size(), static_cast<std::size_t>(row));
    EXPECT_EQ(run->toolkit.messageBoxes().back().request.text, links::kNotOpenedMessage + base::TextValue(hostile[row - 1]));
  }
  leftClick(*run, 6, kQq);
  EXPECT_EQ(run->toolkit.clipboardText(), "http://wpa.qq.com/msgrd?v=3&uin=1\\2&site=qq&menu=yes");
  leftClick(*run, 6, kFtp);
  leftClick(*run, 7, kFtp);
  EXPECT_EQ(opened(*run), (std::vector<RecordingShell::Request>{{Opener::FileManager, "FTP://u:p@x%22%20/select,%22C:%5C"},
                                                                {Opener::FileManager, "FTP://a%2Fb%40c:p%20w@a/b.exe"}}));
  // Copying keeps the stored pieces as they are: that is what the user asked for.
  leftClick(*run, 7, kFtp, ui::kAlt);
  EXPECT_EQ(run->toolkit.clipboardText(), "FTP://a/b@c:p w@a/b.exe");
  EXPECT_EQ(run->toolkit.beepCount(), 1);
}

TEST_F(CellActionTest, TheChatHostComesFromTheSettings) {
  EXPECT_EQ(chatAddressOpenedWithHost("chat.example.org:8080"),
            "http://chat.example.org:8080/msgrd?v=3&uin=12345&site=qq&menu=yes");
}

TEST_F(CellActionTest, AChatHostThatIsNoHostNameGivesTheDefaultOne) {
  EXPECT_EQ(chatAddressOpenedWithHost("evil.com/x?"), kChat12345);
}

// Names holding bytes that are no GBK character (a lone lead byte at the end, 0x80, 0xFF, a lead
// byte before a byte that cannot follow it, a text field filled to its last byte with a lead
// byte): the grid shows them, sorts them, the tree files each as its own value, a value item
// filters its rows, a right click copies them, and a record shown in the panel and modified
// unchanged keeps every byte.
TEST_F(CellActionTest, BytesThatAreNoCharacterAreShownSortedFiledCopiedAndKept) {
  const std::vector<base::TextValue> names = {"甲\x81", "\x80", "\xFF\xFF", "\x81\x20" "b",
                                              "１２３４５６７８９a\x81", "\xFF\xFF"};
  std::vector<std::vector<base::TextValue>> records;
  for (const base::TextValue& name : names) records.push_back({name, "", "", "", "备注"});
  auto run = openList(records);
  for (int row = 1; row <= 6; ++row) EXPECT_EQ(grid(*run).cell(row, kName), names[row - 1]) << row;

  // Filed once per distinct value, in the order met, with the bytes as stored.
  std::vector<base::TextValue> values;
  for (const ui::TreeItemInfo& info : run->tree().snapshot()) {
    if (info.level == 3) values.push_back(info.item.text);
  }
  EXPECT_EQ(values, (std::vector<base::TextValue>(names.begin(), names.end() - 1)));

  rightClick(*run, 3, kName);
  EXPECT_EQ(run->toolkit.clipboardText(), "\xFF\xFF");

  grid(*run).sortByColumn(kName, true, 2);
  std::vector<base::TextValue> sorted;
  for (int row = 1; row <= 6; ++row) sorted.push_back(grid(*run).cell(row, kName));
  std::vector<base::TextValue> expected = names;
  std::sort(expected.begin(), expected.end());
  EXPECT_EQ(sorted, expected);
  grid(*run).sortByColumn(kName, true, 3);  // letter codes
  grid(*run).sortByColumn(kName, false, 1);  // character counts

  EXPECT_TRUE(run->clickToolbar(windows::kAddRecord));
  ASSERT_NE(run->application.mainWindow()->entryPanel(), nullptr);
  leftClick(*run, 1, kNote);
  const int shown = run->application.mainWindow()->grid().row(1).recordId;
  EXPECT_TRUE(run->user.click(*run->application.mainWindow()->entryPanel()->window().control(windows::kModifyRecordButton)));
  ASSERT_TRUE(recorddb::setCurrentDatabase("客户"));
  for (int id = 1; id <= 6; ++id) {
    ASSERT_TRUE(recorddb::gotoRecordId(id));
    EXPECT_EQ(recorddb::readField(kName).asText(), names[static_cast<std::size_t>(id - 1)]) << id << " shown " << shown;
  }

  // A value item shows the rows of its value only.
  const auto items = run->tree().snapshot();
  for (std::size_t i = 0; i < items.size(); ++i) {
    if (items[i].item.text != "\xFF\xFF") continue;
    EXPECT_TRUE(run->user.clickTreeItem(run->tree(), static_cast<int>(i)));
    ASSERT_EQ(grid(*run).rowCount(), 2);
    EXPECT_EQ(grid(*run).cell(1, kName), "\xFF\xFF");
    EXPECT_EQ(grid(*run).cell(2, kName), "\xFF\xFF");
  }
}

}  // namespace
}  // namespace app
