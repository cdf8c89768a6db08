/*
 * Plays the PC against a BoardModel: text commands go in through Answer, and the reply text,
 * registers, program words and pins are checked. The model keeps state between commands, so the
 * order of commands inside a test matters. Where table rows would disturb each other, each row
 * gets a fresh board. Direct setters stand in for what the outside world supplies, such as the
 * temperature, the analog level and the INT line.
 */
#include "boardsim/board_model.h"

#include <gtest/gtest.h>

#include <string>

namespace boardsim {
namespace {

// A board with the built-in register map (no file at that path).
struct BoardModelTest : ::testing::Test {
  // GoogleTest builds a new fixture for each test, so no register or pin setting carries over from
  // one test to the next.
  BoardModel board{"/nonexistent/regmap.ini"};
  std::string Bare(const std::string& command) { return board.Answer(command, false); }
  std::string Padded(const std::string& command) { return board.Answer(command, true); }
  // Runs commands in order, each expected to be acknowledged or answered as given.
  void Run(std::initializer_list<const char*> commands) {
    // The answers are dropped here, so tests that depend on a command having worked check the
    // registers afterwards.
    for (const char* c : commands) board.Answer(c, false);
  }
};

TEST_F(BoardModelTest, AnswersEachCommandBareAndPadded) {
  struct Case {
    const char* command;
    const char* bare;
    const char* padded;
  } cases[] = {
      {"\r", "?\r", "?\r"},
      {"I3226", "00 AF\r\n", "00 AF  \r\n"},
      {"I3200", "00 00\r\n", "00 00  \r\n"},
      {"I3326", "01\r\n", "01     \r\n"},  // no chip at 0x33
      {"O320010", "00\r\n", "00  \r\n"},
      {"O330010", "01\r\n", "01  \r\n"},
      {"S0102", "\r\n", " \r\n"},
      {"R0102", "\r\n", " \r\n"},
      {"C016704", "\r\n", " \r\n"},
      {"V01", "01\r\n", "01  \r\n"},
      {"A", "800\r\n", "800  \r\n"},
      {"IZZZZ", "?\r\n", "?      \r\n"},  // malformed: the board does not understand it
      {"O32001G", "?\r\n", "?   \r\n"},
      {"S0201", "?\r\n", "?\r\n"},  // no port 02 on the board
      {"V02", "?\r\n", "?   \r\n"},
      {"C01670Z", "?\r\n", "?\r\n"},
  };
  for (const Case& c : cases) {
    BoardModel fresh("/nonexistent/regmap.ini");
    EXPECT_EQ(fresh.Answer(c.command, false), c.bare) << c.command;
    // The padded form gets its own board, so that effects of the bare command, such as a pin
    // change, cannot alter its answer.
    BoardModel fresh_padded("/nonexistent/regmap.ini");
    EXPECT_EQ(fresh_padded.Answer(c.command, true), c.padded) << c.command;
  }
}

// Padding goes before the line end and gives a command letter one fixed length whatever the
// outcome. A read from the absent chip 0x34 is filled up to the same 9 bytes as a good read, so a
// PC reading a fixed count does not wait for missing bytes.
TEST_F(BoardModelTest, PaddedAnswersAreExactlyTheBytesThePcReads) {
  struct Case {
    const char* command;
    std::size_t read;
  } cases[] = {{"\r", 2},    {"I322A", 9}, {"I342A", 9},   {"O322A1F", 6}, {"O342A1F", 6},
               {"S0101", 3}, {"R0160", 3}, {"C016504", 3}, {"V01", 6},     {"A", 7}};
  for (const Case& c : cases) EXPECT_EQ(Padded(c.command).size(), c.read) << c.command;
}

TEST_F(BoardModelTest, WriteThenReadGivesTheValue) {
  // The digits are chip address 32, register 16 and value 1F. The answer to a read is the status
  // 00 followed by the value.
  EXPECT_EQ(Bare("O32161F"), "00\r\n");
  EXPECT_EQ(board.Register(0x16), 0x1F);
  EXPECT_EQ(Bare("I3216"), "00 1F\r\n");
  EXPECT_EQ(Bare("i3216"), "?\r\n");  // the board takes upper-case command letters only
}

TEST_F(BoardModelTest, ResetRegisterFfRestoresEveryDefault) {
  // Page 2 is selected before the write to 0x50, so the byte 0x12 becomes the high half of word 16
  // * 2 = 32, giving 0x1200.
  Run({"O322610", "O320040", "O324F02", "O325012", "O323C77"});
  // These two checks prove that the writes took effect; without them the reset test could pass on
  // a board that was never changed.
  ASSERT_EQ(board.Register(0x26), 0x10);
  ASSERT_EQ(board.ProgramWord(32), 0x1200);
  Run({"O323DFF"});
  for (int address = 0; address < 256; ++address)
    EXPECT_EQ(board.Register(static_cast<std::uint8_t>(address)),
              board.Default(static_cast<std::uint8_t>(address)))
        << address;
  EXPECT_EQ(board.ProgramWord(32), 0);
  // This default is not zero, so a reset that merely cleared the registers would fail here.
  EXPECT_EQ(board.Register(0x26), 0xAF);
}

TEST_F(BoardModelTest, ResetRegisterOtherValuesResetNothing) {
  Run({"O322610", "O323D01"});
  EXPECT_EQ(board.Register(0x26), 0x10);
  EXPECT_EQ(board.Register(0x3D), 0x01);
}

TEST_F(BoardModelTest, ProgramMemoryIsSeenThroughThePageHighByteFirst) {
  struct Case {
    int page;
    int word;  // 0..15 within the page
    std::uint16_t value;
  } cases[] = {{0, 0, 0x9D80}, {0, 15, 0x0001}, {1, 0, 0xABCD}, {3, 7, 0x4000}, {5, 15, 0xFFFF}};
  // A page shows 16 words as 32 registers from 0x50, high byte at the even address. Word 7 of page
  // 3 is therefore at 0x5E and 0x5F and is program word 16 * 3 + 7 = 55.
  for (const Case& c : cases) {
    char command[16];
    std::snprintf(command, sizeof command, "O324F%02X", c.page);
    board.Answer(command, false);
    std::snprintf(command, sizeof command, "O32%02X%02X", 0x50 + 2 * c.word, c.value >> 8);
    board.Answer(command, false);
    std::snprintf(command, sizeof command, "O32%02X%02X", 0x51 + 2 * c.word, c.value & 0xFF);
    board.Answer(command, false);
    EXPECT_EQ(board.ProgramWord(16 * c.page + c.word), c.value) << c.page << " " << c.word;
    // Reading the high byte back through the register window checks the other direction, since
    // ProgramWord looks at the memory directly.
    std::snprintf(command, sizeof command, "I32%02X", 0x50 + 2 * c.word);
    char expected[16];
    std::snprintf(expected, sizeof expected, "00 %02X\r\n", c.value >> 8);
    EXPECT_EQ(Bare(command), expected) << c.page << " " << c.word;
  }
}

TEST_F(BoardModelTest, PageSwitchShowsAnotherPage) {
  // The words are placed directly in memory, at the start of pages 1 and 2, so this test depends
  // only on reads through the window.
  board.SetProgramWord(0x10, 0x1234);
  board.SetProgramWord(0x20, 0x5678);
  Run({"O324F01"});
  EXPECT_EQ(Bare("I3250"), "00 12\r\n");
  EXPECT_EQ(Bare("I3251"), "00 34\r\n");
  Run({"O324F02"});
  EXPECT_EQ(Bare("I3250"), "00 56\r\n");
  EXPECT_EQ(Bare("I3251"), "00 78\r\n");
}

TEST_F(BoardModelTest, PageAboveFiveHoldsNoMemory) {
  // The 96 words fill pages 0 to 5. Page 6 can be selected and reads back as 06, but a write
  // through it must neither be stored nor spill into another page.
  Run({"O324F06", "O325055"});
  EXPECT_EQ(Bare("I3250"), "00 00\r\n");
  EXPECT_EQ(Bare("I324F"), "00 06\r\n");
  for (int word = 0; word < BoardModel::kProgramWords; ++word) EXPECT_EQ(board.ProgramWord(word), 0) << word;
  // Indexes just outside 0 to 95 give 0.
  EXPECT_EQ(board.ProgramWord(-1), 0);
  EXPECT_EQ(board.ProgramWord(96), 0);
}

TEST_F(BoardModelTest, ReadOnlyRegistersKeepTheirValueOnWrites) {
  struct Case {
    std::uint8_t address;
    std::uint8_t before;
    std::uint8_t written;
    std::uint8_t after;
  } cases[] = {
      {0x3F, 0x19, 0x55, 0x19},                            // temperature read
      {0x42, 0x9C, 0x00, 0x9C},                            // LED test result
      {0x3A, 0x81, 0x00, 0x81},                            // status: flags kept
      {0x3A, 0x81, 0xC0, 0xC1},                            // but MASK_BUSY is written
      {0x3A, 0xC1, 0x00, 0x81}, {0x40, 0x00, 0xE7, 0xE7},  // temperature write is writable
  };
  for (const Case& c : cases) {
    // SetRegister puts a value even into registers that a command cannot change, which sets up the
    // state before the write. In 0x3A only bit 0x40 comes from the command: 0x81 with 0xC0 written
    // gives 0xC1, and writing 0x00 then gives 0x81.
    board.SetRegister(c.address, c.before);
    char command[16];
    std::snprintf(command, sizeof command, "O32%02X%02X", c.address, c.written);
    EXPECT_EQ(Bare(command), "00\r\n") << command;  // acknowledged all the same
    EXPECT_EQ(board.Register(c.address), c.after) << command;
  }
}

TEST_F(BoardModelTest, EnPinOffMeansNoAcknowledgeUntilOnAgain) {
  EXPECT_TRUE(board.EnPin());
  Run({"O322610"});
  // Mask 01 on port 01 is the EN line. The port command itself is still answered normally, because
  // it goes to the board and not to the chip.
  EXPECT_EQ(Bare("R0101"), "\r\n");
  EXPECT_FALSE(board.EnPin());
  struct Case {
    const char* command;
    const char* answer;
  } off[] = {{"I3226", "01\r\n"}, {"O322611", "01\r\n"}, {"V01", "00\r\n"}, {"\r", "?\r"}};
  // With EN off, chip commands answer 01, while the port read and the bare carriage return still
  // work. The 00 from V01 is the port value with the EN bit clear.
  for (const Case& c : off) EXPECT_EQ(Bare(c.command), c.answer) << c.command;
  Run({"S0101"});
  EXPECT_TRUE(board.EnPin());
  // The chip was held in reset while EN was off: the write before it is gone.
  EXPECT_EQ(Bare("I3226"), "00 AF\r\n");
}

TEST_F(BoardModelTest, AddressSelectLinesChooseTheOneAcknowledgingAddress) {
  struct Case {
    std::initializer_list<const char*> commands;
    int address;
  } cases[] = {
      {{}, 0x32},
      {{"R0160", "S0120"}, 0x33},
      {{"R0160", "S0140"}, 0x34},
      {{"R0160", "S0160"}, 0x35},
      {{"S0160", "R0160"}, 0x32},
      {{"S0140", "R0160", "S0120"}, 0x33},
  };
  for (const Case& c : cases) {
    BoardModel fresh("/nonexistent/regmap.ini");
    for (const char* command : c.commands) fresh.Answer(command, false);
    EXPECT_EQ(fresh.ChipAddress(), c.address);
    // Probing the neighbours as well shows that the old address stops answering once another is
    // selected.
    for (int address = 0x30; address <= 0x37; ++address) {
      char command[16];
      std::snprintf(command, sizeof command, "I%02X26", address);
      EXPECT_EQ(fresh.Answer(command, false), address == c.address ? "00 AF\r\n" : "01\r\n") << command;
    }
  }
}

TEST_F(BoardModelTest, PortReadShowsEnSelectLinesAndIntLine) {
  struct Case {
    std::initializer_list<const char*> commands;
    bool int_line;
    const char* answer;
  } cases[] = {
      {{}, false, "01\r\n"},        {{}, true, "09\r\n"},
      {{"S0140"}, false, "41\r\n"}, {{"R0101", "S0160"}, true, "68\r\n"},
      {{"S0108"}, false, "01\r\n"},  // the INT line is an input: S and R leave it alone
      {{"R0108"}, true, "09\r\n"},  {{"S0102"}, false, "03\r\n"},
  };
  for (const Case& c : cases) {
    BoardModel fresh("/nonexistent/regmap.ini");
    for (const char* command : c.commands) fresh.Answer(command, false);
    fresh.SetIntLine(c.int_line);
    EXPECT_EQ(fresh.Answer("V01", false), c.answer);
  }
}

TEST_F(BoardModelTest, IntPinFollowsGpoLevelOrLedTestInterrupt) {
  Run({"O323B05"});  // GPO, high
  EXPECT_TRUE(board.IntLine());
  Run({"O323B04"});  // GPO, low
  EXPECT_FALSE(board.IntLine());
  // Bit 0x80 starts the conversion and 0x40 enables its interrupt. The conversion alone must not
  // raise the line.
  Run({"O323B00", "O324180"});  // INT mode, conversion without interrupt enabled
  EXPECT_FALSE(board.IntLine());
  Run({"O3241C0"});  // with the interrupt enabled
  EXPECT_TRUE(board.IntLine());
  EXPECT_EQ(Bare("V01"), "09\r\n");
  // The read is used for its side effect, so a status read added before this step would change
  // what the test sees.
  Run({"I323A"});  // reading the status clears LED test done, and the line with it
  EXPECT_FALSE(board.IntLine());
}

TEST_F(BoardModelTest, AnalogReadGivesTheConverterCode) {
  struct Case {
    int code;
    const char* answer;
  } cases[] = {{0, "000\r\n"}, {0x800, "800\r\n"}, {4095, "FFF\r\n"}, {5000, "FFF\r\n"}, {-3, "000\r\n"}};
  for (const Case& c : cases) {
    board.SetAnalogCode(c.code);
    EXPECT_EQ(Bare("A"), c.answer) << c.code;
  }
}

TEST_F(BoardModelTest, TemperatureConversionStoresTheSensor) {
  // The sensor value reaches register 0x3F only through a conversion, so a read before the first
  // one gives 0.
  EXPECT_EQ(Bare("I323F"), "00 00\r\n");  // nothing measured yet
  Run({"O323E04"});
  EXPECT_EQ(Bare("I323F"), "00 19\r\n");  // 25 C
  board.SetTemperature(-25);
  Run({"O323E02"});
  // Negative temperatures are stored in two's complement: 256 - 25 = 231, which is 0xE7.
  EXPECT_EQ(Bare("I323F"), "00 E7\r\n");
  board.SetTemperature(-25);
  Run({"O323E01"});  // the source bit alone measures nothing new
  EXPECT_EQ(board.Register(0x3F), 0xE7);
}

TEST_F(BoardModelTest, LedTestConversionGivesChannelCodeAndDoneFlag) {
  struct Case {
    // Bit 0x80 starts the conversion and the low bits choose the channel. The last row has a
    // result of 0 and still sets the done flag, so completion has to be read from the flag and not
    // from the result.
    const char* control;
    std::uint8_t result;
  } cases[] = {{"O324180", 0x9C}, {"O324188", 0x9C}, {"O32418F", 0xC8},
               {"O324190", 0xAA}, {"O324191", 0x32}, {"O32419F", 0x00}};
  for (const Case& c : cases) {
    BoardModel fresh("/nonexistent/regmap.ini");
    fresh.Answer(c.control, false);
    EXPECT_EQ(fresh.Register(0x42), c.result) << c.control;
    EXPECT_EQ(fresh.Answer("I323A", false), "00 80\r\n") << c.control;
    EXPECT_EQ(fresh.Answer("I323A", false), "00 00\r\n") << c.control;  // cleared by the read
  }
  Run({"O32410F"});  // without the start bit nothing is converted
  EXPECT_EQ(board.Register(0x42), 0x00);
}

TEST_F(BoardModelTest, EngineRegistersArePlainStorage) {
  struct Case {
    const char* write;
    const char* read;
    const char* answer;
  } cases[] = {{"O323705", "I3237", "00 05\r\n"}, {"O32395F", "I3239", "00 5F\r\n"},
               {"O324C10", "I324C", "00 10\r\n"}, {"O32002A", "I3200", "00 2A\r\n"},
               {"O32012A", "I3201", "00 2A\r\n"}, {"O32457F", "I3245", "00 7F\r\n"}};
  for (const Case& c : cases) {
    // The rows share one board, which works because each uses a register of its own.
    Run({c.write});
    EXPECT_EQ(Bare(c.read), c.answer) << c.write;
  }
}

}  // namespace
}  // namespace boardsim
