#pragma once
// The program's own descriptors (standard input, output and error) as the
// file writer sees them, for the front ends' streams: one way to write them
// and to tell what they are open on, on every platform.

#include <filesystem>
#include <string_view>

namespace morvena {

// Writes every byte to descriptor `fd`, unbuffered. Returns 0, or the errno
// of the write that failed; on Windows through the descriptor's handle, its
// error turned into the errno the file writer gives the same failure ("No
// space left on device", "Broken pipe"), where the C library would say
// "Invalid argument".
int WriteToDescriptor(int fd, std::string_view bytes);

// True when `path` leads to the very file or pipe that descriptor `fd` (0,
// 1 or 2) is open on: the same device and inode; under node, asked of node,
// whose descriptors the WebAssembly runtime knows by no path; on Windows
// the same file by its index, or a POSIX name of the descriptor
// ("/dev/stdout", "/dev/fd/1"), which Wine would otherwise open in its
// server's process.
bool DescriptorLeadsTo(int fd, const std::filesystem::path& path);

}  // namespace morvena
