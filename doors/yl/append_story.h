#pragma once
// Saving a contribution to the story and the log.

#include "doors/yl/contribution.h"
#include "doors/yl/loom_setup.h"
#include "kit/session/door.h"

namespace yl {

// Appends the contribution's lines and a closing empty line to the story,
// and the caller's name with the same lines to the log, each in one write.
// Two empty slots in a row end the contribution. A file that cannot be
// written (a link in its place counts as one) is reported to the caller; the
// log is only written after the story.
void AppendStory(kit::Door& door, const LoomSetup& loom, const Contribution& lines);

}  // namespace yl
