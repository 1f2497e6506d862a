#pragma once

#include "support/byte_source.h"

namespace linefigs {

// The coordinate file as the run opens and reads it, never waiting for ever:
// a source without end (/dev/zero), a FIFO whose writer stalls or never
// comes, gives way within a tenth of a second to `stopRequested`, and the
// run ends as a stop does. A FIFO is opened without waiting for its writer
// and every read waits in poll() (POSIX); on Windows the reads look between
// them.
FileSystem& stoppableFileSystem(bool (*stopRequested)());

}  // namespace linefigs
