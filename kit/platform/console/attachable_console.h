#pragma once
// The sysop's console of a door: the local one (a terminal, or none) and,
// once the door offers it (CONSOLE=), a socket through which one console at
// a time attaches from elsewhere. Both show the local screen and type local
// keys; the shell goes to the one whose key asked for it. Until the door
// offers a socket everything goes straight to the local console.

#include <sys/types.h>

#include <memory>
#include <optional>
#include <string>

#include "kit/platform/console/attached_console.h"
#include "kit/platform/console/console.h"
#include "kit/platform/console/console_socket.h"
#include "kit/platform/os/clock.h"
#include "kit/platform/os/sysop_shell.h"

namespace kit {

class AttachableConsole : public Console {
public:
    // `doorUser` is who may attach besides root.
    AttachableConsole(Console& local, Clock& clock, uid_t doorUser);

    // Listens for consoles at `directory`/node<node>.sock; false, with the
    // reason in `why`, when it cannot, or when the directory is not the
    // door user's own or others may write to it.
    bool Offer(const std::string& directory, int node, std::string& why);

    // Messages for the sysop go where the local console is: an attached
    // console may come and go.
    bool HasTerminal() const override { return local_.HasTerminal(); }
    void Show(const ScreenImage& image, bool now) override;
    std::string ReadKey() override;
    std::vector<int> InputFds() const override;
    // Also lets in a console that knocked, or refuses it.
    void Absorb() override;
    void Release() override { local_.Release(); }
    void Reclaim() override { local_.Reclaim(); }

    // Runs the shell for the console whose key came last and waits for it,
    // or hangs it up when the stop comes first; -1 when that console has no
    // terminal or has gone.
    int RunShell(const std::string& shell, ShellStop& stop);

    bool Attached() const { return attached_ != nullptr; }

private:
    void LetIn(ConsoleKnock knock);
    void LetGoIfGone();

    Console& local_;
    Clock& clock_;
    uid_t doorUser_;
    int node_ = 0;
    std::unique_ptr<ConsoleSocket> socket_;
    // After the socket, so that it closes before the socket's name goes.
    std::unique_ptr<AttachedConsole> attached_;
    std::optional<ScreenImage> latest_;  // kept while a console may attach
    bool lastKeyAttached_ = false;
    static constexpr std::int64_t kNeverDry = -1;
    // The clock's millisecond of the last look at the attached console that
    // found no key.
    std::int64_t attachedDryAtMs_ = kNeverDry;
};

}  // namespace kit
