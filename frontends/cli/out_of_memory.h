#pragma once
// The last word when memory runs out where no exception can carry it.

namespace morvena::cli {

// Makes a failure that would otherwise abort the program (an exception that
// cannot be allocated, or one that escapes) end it with the one line
// "morvena-cli: out of memory" (or the escaping error's own message) on
// standard error and exit status 2, after removing any half-written
// temporary file. Call it on the first line of main; it allocates nothing.
void EndQuietlyOnTerminate();

// Writes "morvena-cli: out of memory" to standard error without allocating.
void ReportOutOfMemory();

}  // namespace morvena::cli
