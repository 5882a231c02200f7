/*
 * Runs the local console together with at most one other console that attaches through a socket.
 * Offer opens the socket, and until it succeeds everything goes to the local console alone.
 * Pictures go to both, and keys come from either, the local one first. A wait watches InputFds and
 * then calls Absorb, which takes input in and admits or refuses whoever is knocking.
 */
#include "kit/platform/console/attachable_console.h"

#include "kit/platform/console/console_directory.h"
#include "kit/platform/console/console_protocol.h"
#include "kit/platform/os/sysop_shell.h"

namespace kit {

AttachableConsole::AttachableConsole(Console& local, Clock& clock, uid_t doorUser)
    : local_(local), clock_(clock), doorUser_(doorUser) {}

bool AttachableConsole::Offer(const std::string& directory, int node, std::string& why) {
    // Dropped before the checks, so a failed offer leaves no socket and nobody attached.
    attached_.reset();
    socket_.reset();
    node_ = node;
    // Where another user could take the socket's name first, or put one of
    // theirs in its place, a sysop's console might attach to an impostor.
    const std::optional<uid_t> owner = PrivateDirectoryOwner(directory, why);
    if (!owner) return false;
    if (*owner != doorUser_) {
        why = directory + " belongs to uid " + std::to_string(*owner) + ", not to the door's uid " +
              std::to_string(doorUser_);
        return false;
    }
    socket_ = ListenForConsole(ConsoleSocketPath(directory, node), why);
    return socket_ != nullptr;
}

void AttachableConsole::Show(const ScreenImage& image, bool now) {
    local_.Show(image, now);
    if (!socket_) return;
    // Kept so that LetIn can show a newcomer the current picture at once.
    latest_ = image;
    if (attached_) attached_->Screen().Show(image, now);
    LetGoIfGone();
}

std::string AttachableConsole::ReadKey() {
    std::string key = local_.ReadKey();
    if (!key.empty()) {
        lastKeyAttached_ = false;
        return key;
    }
    if (!attached_) return {};
    // A door looks for a sysop's key after every line it shows: a console
    // whose last look found none is looked at again from the next
    // millisecond on, or after a wait took its input in.
    const std::int64_t now = clock_.NowMs();
    // After an empty look at millisecond 500, calls return nothing until 501; a key found clears
    // the mark, so the next call reads on at once.
    if (attachedDryAtMs_ == now) return {};
    key = attached_->Screen().ReadKey();
    attachedDryAtMs_ = key.empty() ? now : kNeverDry;
    if (!key.empty()) lastKeyAttached_ = true;
    LetGoIfGone();
    return key;
}

std::vector<int> AttachableConsole::InputFds() const {
    std::vector<int> fds = local_.InputFds();
    if (socket_) fds.push_back(socket_->Fd());
    if (attached_) {
        for (int fd : attached_->Screen().InputFds())
            fds.push_back(fd);
    }
    return fds;
}

void AttachableConsole::Absorb() {
    attachedDryAtMs_ = kNeverDry;
    local_.Absorb();
    if (attached_) attached_->Screen().Absorb();
    // Before the knocks are taken, so a console that has just gone frees its place for one waiting
    // now.
    LetGoIfGone();
    if (!socket_) return;
    while (std::optional<ConsoleKnock> knock = socket_->Accept())
        LetIn(std::move(*knock));
}

int AttachableConsole::RunShell(const std::string& shell, ShellStop& stop) {
    // The shell opens where the last key came from; if that console has gone since, the call fails
    // instead of falling back to the local terminal.
    if (lastKeyAttached_) return attached_ ? attached_->RunShell(shell, stop) : -1;
    if (!local_.HasTerminal()) return -1;
    local_.Release();
    const int status = RunShellHere(shell, stop);
    local_.Reclaim();
    return status;
}

void AttachableConsole::LetIn(ConsoleKnock knock) {
    const std::string node = std::to_string(node_);
    if (!MayAttach(knock.User, doorUser_)) {
        RefuseConsole(std::move(knock.Connection),
                      "Only the door's own user or root may attach to node " + node + ".");
        return;
    }
    if (attached_) {
        RefuseConsole(std::move(knock.Connection),
                      "Another console is attached to node " + node + ".");
        return;
    }
    attached_ = std::make_unique<AttachedConsole>(std::move(knock.Connection), node_, clock_);
    if (latest_) attached_->Screen().Show(*latest_, true);
    LetGoIfGone();
}

void AttachableConsole::LetGoIfGone() {
    // May leave attached_ null, so callers test it again before the next use.
    if (attached_ && attached_->Screen().Gone()) attached_.reset();
}

}  // namespace kit
