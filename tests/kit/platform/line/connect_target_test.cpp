/*
 * Checks how a typed address is parsed into a ConnectTarget and how ConnectTo turns that target
 * into an open descriptor. The successful connections go to listeners the test sets up itself, one
 * on a Unix socket and one on loopback TCP. A failed connection gives a negative descriptor and
 * leaves the system's error text in `why`.
 */
#include "kit/platform/line/connect_target.h"
#include "tests/support/unix_socket.h"

#include <fcntl.h>
#include <netinet/in.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>

namespace kit {
namespace {

using testing::ListenUnix;

TEST(ConnectTarget, ReadsTheThreeForms) {
    const struct {
        const char* Text;
        ConnectTarget Target;
    } cases[] = {
        {"2323", {"", "127.0.0.1", "2323"}},
        {"bbs.example.org:23", {"", "bbs.example.org", "23"}},
        {"10.0.0.7:65535", {"", "10.0.0.7", "65535"}},
        {"[::1]:2323", {"", "::1", "2323"}},
        {"/run/board/node3.sock", {"/run/board/node3.sock", "", ""}},
    };
    for (const auto& c : cases)
        EXPECT_EQ(ParseConnectTarget(c.Text), c.Target) << c.Text;
}

TEST(ConnectTarget, RefusesWhatNamesNoPort) {
    // 0 and 65536 lie just outside the port range; 65535 above is the highest accepted.
    for (const char* text : {"", "host:", ":23", "0", "65536", "23a", "host:-1", "host:123456"}) {
        EXPECT_EQ(ParseConnectTarget(text), std::nullopt) << text;
    }
}

TEST(ConnectTarget, ConnectsToALocalSocketAndOverLoopback) {
    const std::string path =
        (std::filesystem::temp_directory_path() / ("kit-connect-" + std::to_string(::getpid())))
            .string();
    UniqueFd local = ListenUnix(path);

    UniqueFd tcp(::socket(AF_INET, SOCK_STREAM | SOCK_CLOEXEC, 0));
    sockaddr_in inetAddress{};
    inetAddress.sin_family = AF_INET;
    inetAddress.sin_addr.s_addr = htonl(INADDR_LOOPBACK);
    socklen_t length = sizeof inetAddress;
    // The port is still zero here, so the kernel picks a free one, which getsockname reads back
    // below. Nothing calls accept: a connect completes once the kernel has queued it.
    ASSERT_EQ(::bind(tcp.Get(), reinterpret_cast<sockaddr*>(&inetAddress), length), 0);
    ASSERT_EQ(::listen(tcp.Get(), 1), 0);
    ASSERT_EQ(::getsockname(tcp.Get(), reinterpret_cast<sockaddr*>(&inetAddress), &length), 0);
    const std::string port = std::to_string(ntohs(inetAddress.sin_port));

    // If localhost resolves to ::1 first, this IPv4 listener does not answer there, and the
    // connection depends on trying the next address.
    for (const std::string& text : {path, port, "localhost:" + port}) {
        std::string why;
        const UniqueFd fd = ConnectTo(*ParseConnectTarget(text), why);
        EXPECT_GE(fd.Get(), 0) << text;
        // The sysop's shell must not get the caller's line.
        EXPECT_EQ(::fcntl(fd.Get(), F_GETFD) & FD_CLOEXEC, FD_CLOEXEC) << text;
    }
    ::unlink(path.c_str());
}

TEST(ConnectTarget, NothingWhenNobodyListensAndTheReasonWhy) {
    std::string why;
    EXPECT_LT(ConnectTo(*ParseConnectTarget("/nonexistent/kit.sock"), why).Get(), 0);
    EXPECT_EQ(why, "No such file or directory");
    // Port 1 on loopback: refused at once.
    EXPECT_LT(ConnectTo(*ParseConnectTarget("1"), why).Get(), 0);
    // `why` still held the first failure's text, so this also shows that it is replaced, not
    // appended to.
    EXPECT_EQ(why, "Connection refused");
}

}  // namespace
}  // namespace kit
