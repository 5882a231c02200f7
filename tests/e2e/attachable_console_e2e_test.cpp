// The kit's attachable console on a real socket, its pictures seen through
// a terminal emulator as an attached sysop sees them.

#include "kit/platform/console/attachable_console.h"

#include <poll.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <thread>

#include "kit/platform/console/headless_console.h"
#include "kit/platform/os/signal_watch.h"
#include "tests/support/fake_platform.h"
#include "tests/support/fd_stream.h"
#include "tests/support/temp_dir.h"
#include "tests/support/unix_socket.h"
#include "tests/support/vt_screen.h"

namespace kit {
namespace {

using testing::ConnectUnix;
using testing::FdStream;
using testing::kE2eTimeout;
using testing::TempDir;
using testing::VtScreen;

constexpr const char* kGreeting = "+Attached to node 7.\n";

// A call that goes on for as long as the shell runs.
class NeverEnding : public ShellStop {
public:
    std::vector<pollfd> Watches() const override { return {}; }
    int LookMs() const override { return -1; }
    bool Due(std::span<const pollfd>) override { return false; }
};

// A headless door that offers its console as node 7; the test's consoles
// knock at its socket.
class AttachableConsoleTest : public ::testing::Test {
protected:
    void SetUp() override {
        console_.emplace(local_, clock_, ::geteuid());
        std::string why;
        ASSERT_TRUE(console_->Offer(dir_.Path().string(), 7, why)) << why;
    }

    std::string SocketPath() const { return dir_.Path("node7.sock").string(); }

    FdStream Knock() {
        UniqueFd fd = ConnectUnix(SocketPath());
        EXPECT_TRUE(fd) << "nobody listens at " << SocketPath();
        return FdStream(std::move(fd));
    }

    // What a wait of the door does: block until the console's descriptors
    // stir, then take in what came. False when nothing stirred.
    bool Stir(int timeoutMs = static_cast<int>(kE2eTimeout.count())) {
        std::vector<pollfd> watches;
        for (int fd : console_->InputFds())
            watches.push_back({fd, POLLIN, 0});
        if (::poll(watches.data(), watches.size(), timeoutMs) <= 0) return false;
        console_->Absorb();
        return true;
    }

    // A knock let in: its greeting read.
    FdStream Attach() {
        FdStream peer = Knock();
        EXPECT_TRUE(Stir());
        EXPECT_EQ(peer.ReadUntil("\n"), kGreeting);
        return peer;
    }

    ScreenImage Picture(const std::string& top) {
        ScreenImage image;
        for (std::size_t i = 0; i < top.size(); ++i)
            image.At(0, static_cast<int>(i)).Character = static_cast<std::uint8_t>(top[i]);
        image.At(24, 0).Character = '7';
        return image;
    }

    // As in the door: a console that left is an EPIPE, not a signal.
    SignalWatch signals_;
    TempDir dir_;
    testing::FakeClock clock_;
    HeadlessConsole local_;
    std::optional<AttachableConsole> console_;
};

TEST_F(AttachableConsoleTest, AConsoleThatAttachesSeesTheLatestPictureAtOnce) {
    console_->Show(Picture("Hello \xcd\xcd"), true);
    FdStream peer = Attach();
    EXPECT_TRUE(console_->Attached());

    VtScreen screen;
    screen.Feed(peer.Read(kE2eTimeout));
    EXPECT_EQ(screen.Row(1), "Hello ══");
    EXPECT_EQ(screen.Row(25), "7");

    console_->Show(Picture("Changed"), true);
    screen.Feed(peer.Read(kE2eTimeout));
    EXPECT_EQ(screen.Row(1), "Changed");
}

TEST_F(AttachableConsoleTest, ItsKeysAreLocalKeysAndDoNotKeepTheWaitsAwake) {
    FdStream peer = Attach();
    ASSERT_TRUE(peer.Write("\x1b[21~a"));  // F10, then a
    ASSERT_TRUE(Stir());
    EXPECT_FALSE(Stir(0)) << "keys taken in leave the descriptors quiet";
    EXPECT_EQ(console_->ReadKey(), std::string("\0D", 2));
    EXPECT_EQ(console_->ReadKey(), "a");
    EXPECT_EQ(console_->ReadKey(), "");
}

// A door looks for a sysop's key after every line it shows: once a look
// found none, the console is looked at again from the next millisecond on,
// or at once after a wait took its input in.
TEST_F(AttachableConsoleTest, ALookThatFoundNoKeyHoldsForTheMillisecondOrUntilAWait) {
    FdStream peer = Attach();
    EXPECT_EQ(console_->ReadKey(), "");
    ASSERT_TRUE(peer.Write("a"));
    EXPECT_EQ(console_->ReadKey(), "");
    clock_.Advance(1);
    EXPECT_EQ(console_->ReadKey(), "a");

    EXPECT_EQ(console_->ReadKey(), "");
    ASSERT_TRUE(peer.Write("b"));
    ASSERT_TRUE(Stir());
    EXPECT_EQ(console_->ReadKey(), "b");
}

TEST_F(AttachableConsoleTest, OneConsoleAtATime) {
    FdStream first = Attach();
    FdStream second = Knock();
    ASSERT_TRUE(Stir());
    EXPECT_EQ(second.ReadAll(), "-Another console is attached to node 7.\n");
    EXPECT_TRUE(second.Ended());
    EXPECT_TRUE(console_->Attached());

    // Detaching frees the place for the next one.
    first.Close();
    ASSERT_TRUE(Stir());
    EXPECT_FALSE(console_->Attached());
    FdStream third = Attach();
    EXPECT_TRUE(console_->Attached());
}

TEST_F(AttachableConsoleTest, AConsoleThatStopsReadingIsLetGoNotWaitedFor) {
    FdStream peer = Attach();
    for (int i = 0; i < 10000 && console_->Attached(); ++i) {
        ScreenImage image = Picture("");
        for (auto& cell : image.Cells)
            cell.Character = static_cast<std::uint8_t>('A' + i % 26);
        console_->Show(image, true);
    }
    EXPECT_FALSE(console_->Attached());
}

TEST_F(AttachableConsoleTest, TheShellOfItsF5RunsOnItsConnection) {
    dir_.WriteFile("shell.sh",
                   "#!/bin/sh\ntty -s && echo on a terminal\nread answer\necho \"got $answer\"\n");
    std::filesystem::permissions(dir_.Path("shell.sh"), std::filesystem::perms::owner_all);
    console_->Show(Picture("Door"), true);
    FdStream peer = Attach();
    ASSERT_TRUE(peer.Write("\x1b[15~"));  // F5
    ASSERT_TRUE(Stir());
    ASSERT_EQ(console_->ReadKey(), std::string("\0?", 2));

    std::optional<std::string> shown, answered;
    std::thread sysop([&] {
        shown = peer.ReadUntil("on a terminal");
        peer.Write("yes\r");
        answered = peer.ReadUntil("got yes");
    });
    NeverEnding call;
    const int status = console_->RunShell(dir_.Path("shell.sh").string(), call);
    sysop.join();
    EXPECT_EQ(status, 0);
    EXPECT_TRUE(shown);
    EXPECT_TRUE(answered);

    // Back from the shell, the picture comes again.
    const std::optional<std::string> repaint = peer.ReadUntil("Door");
    ASSERT_TRUE(repaint);
    VtScreen screen;
    screen.Feed(*repaint);
    EXPECT_EQ(screen.Row(1), "Door");
}

TEST_F(AttachableConsoleTest, TheSocketGoesWithTheConsoleAndTheAttachedOneIsToldSo) {
    FdStream peer = Attach();
    {
        HeadlessConsole local;
        AttachableConsole other(local, clock_, ::geteuid());
        std::string why;
        EXPECT_FALSE(other.Offer(dir_.Path().string(), 7, why));
        EXPECT_EQ(why, "another door listens there");
    }
    EXPECT_TRUE(std::filesystem::exists(SocketPath()));
    console_.reset();
    EXPECT_FALSE(std::filesystem::exists(SocketPath()));
    peer.ReadAll();
    EXPECT_TRUE(peer.Ended());
}

TEST(AttachableConsole, WithoutAnOfferItIsTheLocalConsole) {
    testing::FakeClock clock;
    testing::FakeConsole local(clock);
    local.Type("x");
    AttachableConsole console(local, clock, ::geteuid());
    console.Show(ScreenImage{}, true);
    EXPECT_EQ(local.shows, 1);
    EXPECT_TRUE(console.InputFds().empty());
    EXPECT_EQ(console.ReadKey(), "x");
    EXPECT_TRUE(console.HasTerminal());
}

}  // namespace
}  // namespace kit
