/*
 * Checks how @NAME@ tokens turn into values, alone through ExpandMacros and inside text printed
 * with EmitText or DoorPrint. The fixture tests share the setup of a local call with a fixed clock
 * and a filled caller record, so the expected values can be written out. The later tests start a
 * remote call of their own, because they look at the bytes the caller receives and at what a macro
 * does to the screen, the bell and the session.
 */
#include "kit/terminal/macros.h"

#include <gtest/gtest.h>

#include <string>

#include "kit/terminal/output.h"
#include "tests/kit/terminal/terminal_checks.h"
#include "tests/support/test_door.h"

namespace kit {
namespace {

using testing::Count;
using testing::TestDoor;

class MacrosTest : public ::testing::Test {
protected:
    void SetUp() override {
        // @SYSDATE@ and @SYSTIME@ are checked against this time; the 33 seconds do not show in
        // "14:05".
        t.os.clock.Set(2026, 12, 23, 14, 5, 33);
        t.StartLocal();
        CallerInfo& c = t.s.Caller;
        c.City = "BOSTON, MA";
        c.DataPhone = "555-1234";
        c.HomePhone = "555-987-6543";
        c.LastDateOn = "12-01-2026";
        c.BytesLeft = 10000;
        c.ByteLimit = 20480;
        c.DownloadBytes = 123456;
        c.Downloads = 7;
        c.UploadBytes = 2048;
        c.Uploads = 3;
        c.TimesOn = 42;
        c.SecurityLevel = 20;
    }

    TestDoor t;
};

TEST_F(MacrosTest, ValuesOfTheCallersData) {
    // Numbers come with a leading space. Texts are padded with blanks to a fixed width: the city
    // to 24 characters, both phone numbers to 13, the last date to 20. The fixture gives no value
    // for @EXPDATE@ and @LASTTIMEON@, which come out as 20 and 5 blanks.
    const struct {
        const char* token;
        std::string value;
    } cases[] = {
        {"@BYTESLEFT@", " 10000"},
        {"@BYTELIMIT@", " 20480"},
        {"@CITY@", "BOSTON, MA" + std::string(14, ' ')},
        {"@DATAPHONE@", "555-1234     "},
        {"@DLBYTES@", " 123456"},
        {"@DLFILES@", " 7"},
        {"@EXPDATE@", std::string(20, ' ')},
        {"@FIRST@", "John"},
        {"@FIRSTU@", "JOHN"},
        {"@HOMEPHONE@", "555-987-6543 "},
        {"@KBLEFT@", " 9"},
        {"@LASTDATEON@", "12-01-2026" + std::string(10, ' ')},
        {"@LASTTIMEON@", "     "},
        {"@MINLEFT@", " 500"},
        {"@NUMTIMESON@", " 42"},
        {"@SECURITY@", " 20"},
        {"@TIMELEFT@", " 500"},
        {"@UPBYTES@", " 2048"},
        {"@UPFILES@", " 3"},
        {"@USER@", "JOHN SMITH"},
        {"@BOARDNAME@", "Test Board"},
        {"@NODE@", " 1"},
        {"@SYSDATE@", "12-23-2026"},
        {"@SYSTIME@", "14:05"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ExpandMacros(t.door, c.token), c.value) << c.token;
}

TEST_F(MacrosTest, TokensThatAreNoMacroVanish) {
    for (const char* token : {"@user@", "@User@", "@NOSUCH@", "@USER @", "@ USER@", "@@", "@X@"})
        EXPECT_EQ(ExpandMacros(t.door, token), "") << token;
    // Only the token goes; the blanks around it stay, hence the gap before the "!".
    EmitText(t.door, "Hi @user@there @NOSUCH@!");
    EXPECT_EQ(t.Row(1), "Hi there !");
}

TEST_F(MacrosTest, FirstNameGoesThroughTheNameService) {
    t.s.UserFirstName = "mary-ann";
    EXPECT_EQ(ExpandMacros(t.door, "@FIRST@"), "Mary-ann");
    // Expanding @FIRST@ overwrites the session's service fields, so a result kept there from
    // before is lost.
    EXPECT_EQ(t.s.ServiceCommand, "NAME");
    EXPECT_EQ(t.s.ServiceArgument, "mary-ann");
    EXPECT_EQ(t.s.ServiceResult, "Mary-ann");
    // @FIRSTU@ gives the name as it is stored and does not raise it to capitals.
    EXPECT_EQ(ExpandMacros(t.door, "@FIRSTU@"), "mary-ann");
}

TEST_F(MacrosTest, TheByteCountInKilobytesIsRoundedDown) {
    // 2047 / 1024 is 1.99 and shows as 1; 1023 is still 0.
    const struct {
        double bytes;
        const char* value;
    } cases[] = {{10000, " 9"}, {1023, " 0"}, {1024, " 1"}, {2047, " 1"}, {0, " 0"}};
    for (const auto& c : cases) {
        t.s.Caller.BytesLeft = c.bytes;
        EXPECT_EQ(ExpandMacros(t.door, "@KBLEFT@"), c.value) << c.bytes;
    }
}

TEST(Macros, BeepInACentredLineRingsWhileMeasuredAndWhileShown) {
    TestDoor t;
    t.StartRemote();
    t.s.PageBell = -1;
    // Measuring expands the text, so the bell rings here already, but it adds no width: "Hello"
    // leaves 75 of 80 columns, and half of that rounded down is 37.
    CentreNext(t.door, "@BEEP@Hello");
    EXPECT_EQ(t.s.CentreColumn, 37);
    DoorPrint(t.door, "@BEEP@Hello", 0, 0, 7);
    EXPECT_EQ(t.Row(1), std::string(36, ' ') + "Hello");
    EXPECT_EQ(t.door.Screen.Image().BellCount, 2u);
    EXPECT_EQ(Count(t.TakeReceived(), "\a"), 2);
}

TEST(Macros, ClsClearsBothScreens) {
    TestDoor t;
    t.StartRemote();
    // The two line ends put "text" on row 3, so the test sees more than the first row cleared.
    DoorPrint(t.door, "old", 0, 2, 7);
    DoorPrint(t.door, "text", 0, 0, 7);
    t.TakeReceived();
    EmitText(t.door, "@CLS@new");
    EXPECT_EQ(t.TakeReceived(), "\f\x1b[2J\x1b[Hnew");
    EXPECT_EQ(t.Row(1), "new");
    EXPECT_EQ(t.Row(3), "");
    EXPECT_EQ(t.s.LinesShown, 0);
}

TEST(Macros, MoreAndWaitPause) {
    const struct {
        const char* text;
        const char* prompt;
        const char* command;
        const char* result;
    } cases[] = {
        {"a@MORE@b", "More [", "MORE", "N"},
        {"a@WAIT@b", "Press [", "PRES", "kept"},
    };
    for (const auto& c : cases) {
        TestDoor t;
        t.StartRemote();
        t.s.ServiceResult = "kept";
        t.CallerTypes("n");
        ASSERT_FALSE(t.Run([&] { EmitText(t.door, c.text); })) << c.text;
        const std::string received = t.TakeReceived();
        EXPECT_EQ(received.substr(0, 1), "a") << c.text;
        // The prompt is matched only up to its bracket, because a colour sequence follows there.
        EXPECT_EQ(Count(received, c.prompt), 1) << c.text;
        EXPECT_EQ(received.back(), 'b') << c.text;
        // MORE stores its answer in capitals, the other pause keeps the key as typed. The
        // std::string makes this compare characters, not pointers.
        EXPECT_EQ(t.s.InputLine, c.command == std::string("MORE") ? "N" : "n");
        EXPECT_EQ(t.s.ServiceCommand, c.command);
        EXPECT_EQ(t.s.ServiceResult, c.result);
    }
}

}  // namespace
}  // namespace kit
