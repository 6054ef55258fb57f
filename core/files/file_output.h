#pragma once
// Writing a finished file — a picture or exported data — whole or not at all.

#include <filesystem>
#include <stdexcept>
#include <string_view>

namespace morvena {

// A file that could not be written. The message is one line naming the kind
// of file, the file and the reason, e.g.
//   cannot write PNG file "out/plot.png": No such file or directory
//   cannot write PNG file "locked/plot.png": Permission denied
// A control character in the file's name shows as an escape ("\n", "\x1b").
class TFileWriteError : public std::runtime_error {
 public:
  using std::runtime_error::runtime_error;
};

// Writes `bytes` to `path`; `kind` ("PNG", "SVG", "CSV" ...) names the file
// in a message. Throws TFileWriteError on any failure.
//
// A regular file, or a name that does not exist yet: the bytes go to a new
// temporary file ".morvena-PID-RANDOM-N" in the same folder, which is then
// renamed over the file, so a reader sees either the old file or the
// complete new one. The folder is held open from the first step, and the
// temporary file is made, renamed and removed relative to it, so a folder
// renamed or moved meanwhile still gets its file and keeps no temporary one.
// On failure the temporary file is removed and the file is left as it was;
// so it is when a signal that ends the program (HUP, INT, QUIT, TERM, PIPE,
// ALRM, USR1, USR2, XFSZ) comes during the write. An existing file keeps its
// permission bits and access list (and, when written by root, its owner),
// except set-user-ID and set-group-ID, which are dropped; where the list
// cannot be set the owning group keeps only its own bits. A
// file or folder that the user may not write is refused, checked as the
// kernel would check the user (effective ids), so root writes where it may
// and an ordinary user is told "Permission denied".
//
// A symbolic link, or a chain of them, is followed: the file it leads to is
// replaced beside itself and the link stays. A link that leads nowhere
// creates the file it names.
//
// Every text after the colon is worded as glibc words the error on every
// build (files/error_text.h).
//
// A name that leads to what one of this process's descriptors is open on for
// writing — the same device and inode, by any spelling: /dev/stdout,
// /dev/fd/N or fd/N from /dev, /proc/self/root/..., a link, the file the
// shell opened with "> out" — is written through that descriptor at its
// offset, as a shell redirection means. A name of a descriptor that is not
// open is refused ("Bad file descriptor").
//
// Any other pipe, a terminal or another character device — by its own name
// or through a link — is opened without waiting and written straight, never
// replaced; a named pipe that no program reads is refused at once. A write
// that does not take every byte throws. A folder, a block device, a socket
// is refused.
//
// (The data is not synced to the disk before the rename: a crash of the
// machine itself may still leave an empty file.)
// Several files written all or nothing: TOutputSet (output_set.h).
void WriteFileAtomically(const std::filesystem::path& path, std::string_view bytes, std::string_view kind);

// Where `path` leads once every symbolic link in its last part is followed,
// whether or not the end of the chain exists (a link that leads nowhere
// leads to the name it holds); `path` itself when that is no link. A link's
// relative target is taken from the link's own folder. Throws
// std::system_error (ELOOP for a chain longer than the kernel follows) or
// std::filesystem::filesystem_error when a link cannot be read. On Windows,
// which follows a link itself when a file is opened, `path` as it is.
std::filesystem::path FollowedLinks(const std::filesystem::path& path);

// The path "-" in a command line: standard output.
inline constexpr std::string_view kStandardOutputPath = "-";

// WriteFileAtomically, except that "-" writes the bytes to standard output
// (descriptor 1, bypassing any buffered stream: flush those first). A
// standard output that takes only part of the bytes throws, e.g.
//   cannot write PNG file to standard output: No space left on device
void WriteOutput(const std::filesystem::path& path, std::string_view bytes, std::string_view kind);

}  // namespace morvena
