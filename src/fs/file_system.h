#pragma once

#include "fs/file_problem.h"

#include <QString>
#include <cstddef>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

class QUrl;

// The few file operations the program needs, each safe against what a path may name.
// A path is the file system's own bytes ("native"): on Linux a name that is not valid
// UTF-8 keeps its bytes, so it reaches the very file that was named.
namespace file_system {

// A path from the toolkit's text; the inverse of DisplayName for every name that is
// valid in the file system's encoding.
std::string NativePath(const QString& path);
// The local file a "file:" URL names, percent-escapes decoded to the bytes they stand
// for (a dropped file's name need not be UTF-8); empty for any other URL.
std::string NativePathOfUrl(const QUrl& url);
// A path for people: each byte sequence that is not text shows as U+FFFD.
QString DisplayName(std::string_view nativePath);

// Reads the whole of a regular file into buffer (grown as needed, reused across calls),
// at most limit + 1 bytes, so that a caller sees a file too large without it ever being
// read whole. Anything else (FIFO, socket, device, directory) is refused at once, never
// waited on. Returns the number of bytes read, or says why not in refusal.
std::optional<std::size_t> ReadRegularFile(const std::string& nativePath, std::size_t limit,
                                           std::vector<char>& buffer, FileRefusal& refusal);

// Why path cannot be read as a regular file (missing, a FIFO, a folder, a device), found
// without waiting on anything; nothing when it can.
std::optional<FileRefusal> RegularFileRefusal(const std::string& nativePath);
// A regular file opened to be read, by RegularFileRefusal's rules, for a child program to
// read through /dev/fd (a name that is not UTF-8 cannot pass through its arguments).
// Nothing and why in refusal when it cannot be; -1 where the system gives no descriptors
// to children, the file being readable.
std::optional<int> OpenRegularFile(const std::string& nativePath, FileRefusal& refusal);
// Closes what OpenRegularFile opened.
void CloseFile(int fd);

// The whole of a regular file of at most limit bytes, by ReadRegularFile's rules, for a
// file read beside profiles (a HandBrake preset). Nothing, and why in refusal, when it
// cannot be read.
std::optional<std::string> ReadWholeFile(const std::string& nativePath, std::size_t limit,
                                         FileRefusal& refusal);

// Replaces the file at path with bytes. Every byte is written and flushed to the disk
// before the new file is renamed over the old one, and the folder is synced after, so a
// save interrupted at any moment leaves the old file or the new one. The new file is
// written where no other user can open it (unnamed, or 0600 under a random name), and
// gets the old one's owner, group, extended attributes (ACLs among them) and exact mode
// before it takes the old one's place. A file nobody may write, or one with other hard
// links, is refused rather than replaced. On failure an existing file is left
// byte-identical and nothing new remains. A symbolic link keeps pointing where it did, at
// the replaced target; in a sticky folder anyone may write into, only a link of the
// caller's or of the folder's owner is followed (as the kernel's protected_symlinks
// does), any other is refused.
FileSaveResult ReplaceFile(const std::string& nativePath, std::string_view bytes);
// ReplaceFile with the bytes of the regular file at sourcePath, copied a piece at a time;
// stopped() is asked between pieces and, when it says so, ends the save with the old file
// untouched.
FileSaveResult ReplaceFileWithCopy(const std::string& nativePath, const std::string& sourcePath,
                                   const std::function<bool()>& stopped = {});
// Whether ReplaceFile would take the path, by the same rules and with the same reasons,
// without writing anything: for a save that comes at the end of long work.
FileSaveResult CheckReplaceable(const std::string& nativePath);

// What identifies one version of a file on disk: when another program replaces or
// rewrites it, the stamp changes. Nothing when the path names no file.
struct FileStamp {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;
    std::int64_t size = 0;
    std::int64_t modifiedNs = 0;

    friend bool operator==(const FileStamp&, const FileStamp&) = default;
};
std::optional<FileStamp> StampOf(const std::string& nativePath);

// Whether two names reach the same file, through links and "..", as far as it exists.
// Where the system gives no file identity (a stamp's inode is 0), only equal names do.
bool SameFile(const std::string& a, const std::string& b);

} // namespace file_system
