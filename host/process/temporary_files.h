#pragma once

namespace linefigs {

// Files being written under a temporary name, which a signal that ends the
// process removes, so that no half-written file is left beside its target.
// `path` must stay as it is until forgotten. Returns the file's slot, or -1
// when all are taken (the file is then not covered).
int rememberTemporaryFile(const char* path);
void forgetTemporaryFile(int slot);

// Removes every file remembered; safe in a signal handler.
void removeTemporaryFiles();

}  // namespace linefigs
