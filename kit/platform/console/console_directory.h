#pragma once
// Whether a directory is fit to hold console sockets, as ssh's strict modes
// judge a key file: a socket name not yet made can be taken by anyone who
// may create files there, so only the directory's owner may write to it
// (sticky or not), and every directory above it belongs to root or that
// owner and is writable by no one else unless sticky (where no one else
// can rename what the owner made).

#include <sys/types.h>

#include <optional>
#include <string>

namespace kit {

// The directory's owner when it is fit; otherwise nothing, with the reason
// in `why`.
std::optional<uid_t> PrivateDirectoryOwner(const std::string& directory, std::string& why);

}  // namespace kit
