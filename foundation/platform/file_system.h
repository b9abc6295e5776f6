#ifndef TDW_FOUNDATION_PLATFORM_FILE_SYSTEM_H_
#define TDW_FOUNDATION_PLATFORM_FILE_SYSTEM_H_

#include <sys/types.h>

#include <cstdint>
#include <string>
#include <vector>

// The platform's file operations, with its failures as our kinds of error.
// Nothing here tests for links; that is SafeFiles' business.
namespace tdw::FileSystem {

// Whether something other than a directory is at `path`. Like the next two, it
// follows links and throws for a path that cannot be examined: only a missing
// entry, or an ancestor that is no directory, means that nothing is there.
bool FileExists(const std::string& path);
bool RegularFileExists(const std::string& path);
bool DirectoryExists(const std::string& path);

// Like FileExists, but false for a path that cannot be examined. Only for a
// caller that will look again, or that has another failure to report.
bool FileKnownToExist(const std::string& path);

// Throws FileNotFoundError when nothing, or a directory, is at `path`.
int64_t FileSize(const std::string& path);

// The names of all entries of a directory, "." and ".." left out.
std::vector<std::string> ListDirectory(const std::string& path);

// Creates the directory at the absolute `path` with `mode` and its missing
// ancestors with 0777, both less the umask. Existing directories stay as they
// are; anything else at `path` is an IoError.
void CreateDirectories(const std::string& path, mode_t mode = 0777);

void SetMode(const std::string& path, mode_t mode);

// Renames a directory. Throws IoError, and changes nothing, when anything
// exists at `destination`.
void MoveDirectory(const std::string& source, const std::string& destination);

// A missing file is no error.
void DeleteFile(const std::string& path);

// Removes a directory with everything in it, never following a link. A missing
// directory is no error.
void DeleteTree(const std::string& path);

}  // namespace tdw::FileSystem

#endif  // TDW_FOUNDATION_PLATFORM_FILE_SYSTEM_H_
