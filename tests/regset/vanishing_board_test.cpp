// Boards that stop reading or vanish while the link is in use: every transfer ends
// with the results and panel texts of a board without answer, and nothing waits for good.
#include <gtest/gtest.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <future>
#include <string>
#include <vector>

#include "boardsim/sim_board.h"
#include "deaf_pty.h"
#include "link_fixture.h"

namespace {

using std::chrono::milliseconds;

struct VanishingBoard : LinkFixture {};

const std::string kShippedMap = QV_SOURCE_DIR "/evalkit/regmap.ini";

// Runs `work` on its own thread. When it has not ended within the deadline, `unblock`
// runs until it does, and the test fails.
template <class Result>
Result WithinDeadline(std::function<Result()> work, std::function<void()> unblock, const char* what) {
  auto done = std::async(std::launch::async, std::move(work));
  if (done.wait_for(std::chrono::seconds(10)) != std::future_status::ready) {
    ADD_FAILURE() << what << " did not end";
    if (!unblock) {
      std::fprintf(stderr, "%s hangs\n", what);
      std::_Exit(1);  // nothing can end the wait: do not leave the run hanging
    }
    while (done.wait_for(milliseconds(10)) != std::future_status::ready) unblock();
  }
  return done.get();
}

TEST_F(VanishingBoard, DiscoveryGoesOnPastADeviceThatStoppedReading) {
  DeafPty deaf(ports.path + "/COM1");
  auto& board = AddDevice(3, ProbeThen("00 1F    "));
  const int found =
      WithinDeadline<int>([this] { return set.FindBoard(); }, [&] { deaf.Drain(); }, "discovery");
  EXPECT_EQ(found, 2);
  EXPECT_EQ(board.Commands(), std::vector<std::string>{"\r"});
  EXPECT_TRUE(PortFree(deaf.link));
  EXPECT_TRUE(panel_writes.empty());
}

TEST_F(VanishingBoard, BoardThatStopsReadingFailsEachTransferAsASilentOne) {
  AddDevice(1, ProbeThen("00 1F    "));
  ASSERT_EQ(set.FindBoard(), 0);
  ASSERT_EQ(set.ReadRegister(0), 0x1F);
  DeafPty deaf(ports.path + "/COM1");  // the same port, now a device that takes no bytes
  ClearPanels();
  struct Outcome {
    std::vector<int> results;
    std::vector<std::string> logs;
  };
  const Outcome outcome = WithinDeadline<Outcome>(
      [this] {
        Outcome o;
        // A "Read all" on the held port, then one single read.
        set.OpenLink();
        for (int i = 0; i < 40; ++i) {
          o.results.push_back(set.ReadRegisterBulk(i % 2));
          o.logs.push_back(set.GetLog());
        }
        set.CloseLink();
        o.results.push_back(set.ReadRegister(0));
        o.logs.push_back(set.GetLog());
        o.results.push_back(set.WriteRegister(1, 0x33));
        o.logs.push_back(set.GetLog());
        return o;
      },
      [&] { deaf.Drain(); }, "reads from a device that stopped reading");
  ASSERT_EQ(outcome.results.size(), 42u);
  for (std::size_t i = 0; i < outcome.results.size(); ++i) EXPECT_EQ(outcome.results[i], -1) << i;
  EXPECT_EQ(outcome.logs[0], "Read I2C[32] 2A - FFFFFFFF");
  EXPECT_EQ(outcome.logs[1], "Read I2C[32] 05 - FFFFFFFF");
  EXPECT_EQ(outcome.logs[41], "Write I2C[32] 05 - 33");
  // As with a silent board: the reply panel keeps its text, the command panel shows each command.
  EXPECT_EQ(Last(kReplyPanel), std::nullopt);
  EXPECT_EQ(Last(kCommandPanel), "O320533");
  EXPECT_EQ(panel_writes.size(), 42u);
  EXPECT_EQ(set.GetPortIndex(), 0);
  EXPECT_EQ(set.GetErrorText(), "USB error 00");
  EXPECT_TRUE(PortFree(deaf.link));
}

// "Read all" and "Read page" as the window runs them on the held port, with the board
// gone after `vanish_after` reads.
TEST_F(VanishingBoard, BoardGoneInTheMiddleOfABulkSequence) {
  struct Case {
    const char* name;
    int page_row;  // the page register written first, -1 for none
    int first_row;
    int rows;
    int vanish_after;
  };
  const Case cases[] = {
      {"Read all", -1, 0, 63, 30},
      {"Read page", 55, 63, 32, 16},
  };
  for (const Case& c : cases) {
    TRegSet regs(kShippedMap);
    std::vector<std::pair<int, std::string>> panels;
    regs.SetPanelSink([&](int panel, const AnsiString& text) { panels.emplace_back(panel, text); });
    boardsim::SimBoard sim(ports.path, 3, kShippedMap);
    ASSERT_EQ(regs.FindBoard(), 2) << c.name;
    std::size_t panels_at_vanish = 0;
    const std::vector<int> results = WithinDeadline<std::vector<int>>(
        [&] {
          std::vector<int> r;
          regs.OpenLink();
          if (c.page_row >= 0) r.push_back(regs.WriteRegisterBulk(c.page_row, 1));
          for (int i = 0; i < c.rows; ++i) {
            if (i == c.vanish_after) {
              sim.Device().Unplug();
              panels_at_vanish = panels.size();
            }
            r.push_back(regs.ReadRegisterBulk(c.first_row + i));
            if (i >= c.vanish_after) {
              EXPECT_EQ(regs.GetLog().substr(regs.GetLog().size() - 8), "FFFFFFFF");
            }
          }
          regs.CloseLink();
          return r;
        },
        nullptr, c.name);
    const std::size_t offset = c.page_row >= 0 ? 1 : 0;
    ASSERT_EQ(results.size(), offset + c.rows) << c.name;
    if (offset != 0) {
      EXPECT_EQ(results[0], 1) << c.name;
    }
    for (int i = 0; i < c.rows; ++i) {
      if (i < c.vanish_after) {
        EXPECT_GE(results[offset + i], 0) << c.name << " row " << c.first_row + i;
      } else {
        EXPECT_EQ(results[offset + i], -1) << c.name << " row " << c.first_row + i;
      }
    }
    // After the board went: the command panel for each read, the reply panel untouched.
    ASSERT_EQ(panels.size(), panels_at_vanish + (c.rows - c.vanish_after)) << c.name;
    for (std::size_t i = panels_at_vanish; i < panels.size(); ++i)
      EXPECT_EQ(panels[i].first, kCommandPanel) << c.name;
    EXPECT_EQ(regs.GetErrorText(), "USB error 00");

    // The next transfers find the port gone, then the board forgotten.
    panels.clear();
    EXPECT_EQ(regs.ReadRegister(0), -1) << c.name;
    ASSERT_FALSE(panels.empty());
    EXPECT_EQ(panels.back(), std::make_pair(int{kReplyPanel}, std::string("USB - no board 2"))) << c.name;
    EXPECT_EQ(regs.ReadRegister(0), -1) << c.name;
    EXPECT_EQ(panels.back(), std::make_pair(int{kReplyPanel}, std::string("USB - no board 1"))) << c.name;
    EXPECT_EQ(regs.GetPortIndex(), -1) << c.name;
  }
}

}  // namespace
