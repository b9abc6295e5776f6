#include "foundation/safe_files.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <memory>

#include "foundation/crypto/hasher.h"
#include "foundation/crypto/uuid.h"
#include "foundation/platform/errors.h"
#include "foundation/platform/file.h"
#include "foundation/platform/file_system.h"
#include "foundation/platform/paths.h"
#include "foundation/text/hex.h"
#include "foundation/text/unicode.h"

namespace tdw::SafeFiles {
namespace {

constexpr size_t kMaxPathLength = 1024;

bool IsForbidden(char32_t c) {
  return c <= 0x1F || (c >= 0x7F && c <= 0x9F) ||
         std::u32string_view(U"<>:\"|?*\\").find(c) != std::u32string::npos;
}

bool IsDeviceName(std::u32string_view segment) {
  static constexpr std::u32string_view kDevices[] = {
      U"CON", U"PRN", U"AUX", U"NUL", U"CLOCK$", U"CONIN$", U"CONOUT$"};
  static constexpr std::u32string_view kPortDigits = U"0123456789¹²³";

  std::u32string stem(segment.substr(0, segment.find(U'.')));
  // ASCII only: the dotless i must not turn a name into CONIN$.
  for (char32_t& c : stem) {
    if (c >= U'a' && c <= U'z') c -= U'a' - U'A';
  }
  if (std::ranges::find(kDevices, stem) != std::end(kDevices)) return true;
  return stem.size() == 4 &&
         (stem.starts_with(U"COM") || stem.starts_with(U"LPT")) &&
         kPortDigits.find(stem[3]) != std::u32string::npos;
}

bool IsValidSegment(std::string_view segment) {
  // The trailing dot rules out "." and ".." too.
  if (segment.empty() || segment.ends_with('.') || segment.ends_with(' ')) {
    return false;
  }
  const std::u32string characters = Unicode::CodePoints(segment);
  return std::ranges::none_of(characters, IsForbidden) &&
         !IsDeviceName(characters);
}

// `entry` is absolute, without a trailing '/', which would make lstat follow.
bool IsLink(const std::string& entry) {
  struct stat status;
  if (lstat(entry.c_str(), &status) == 0) return S_ISLNK(status.st_mode);
  if (!MeansNothingThere(errno)) ThrowPlatformError(errno, entry);
  return false;
}

std::string EntryPath(const std::string& path) {
  return Paths::TrimTrailingSeparator(Paths::Absolute(path));
}

[[noreturn]] void ThrowLinkError(const std::string& path) {
  throw InvalidDataError("Путь подменён символической ссылкой: " + path);
}

std::string DirectoryOf(const std::string& path) {
  return Paths::Parent(Paths::Absolute(path)).value_or("/");
}

// Copying straight over the destination would expose a half-written file.
void MoveAcrossFileSystems(const std::string& source,
                           const std::string& destination) {
  struct stat status;
  if (stat(source.c_str(), &status) != 0) ThrowPlatformError(errno, source);
  AtomicWrite(destination, File::OpenRead(source).ReadToEnd(),
              status.st_mode & 0777);
  FileSystem::DeleteFile(source);
}

}  // namespace

std::string Relative(std::optional<std::string_view> path) {
  if (!path || Unicode::IsBlank(*path) ||
      Unicode::Utf16Length(*path) > kMaxPathLength ||
      !std::ranges::all_of(Paths::Segments(*path), IsValidSegment)) {
    throw InvalidDataError("Недопустимый путь в манифесте.");
  }
  return std::string(*path);
}

std::string Join(const std::string& root,
                 std::optional<std::string_view> relative) {
  const std::string valid = Relative(relative);
  std::string current = Paths::Absolute(root);
  AssertNoLinks(current);
  for (const std::string_view segment : Paths::Segments(valid)) {
    current = Paths::Combine(current, segment);
    RejectLink(current);
  }
  return current;
}

void AssertNoLinks(const std::string& path) {
  for (std::optional<std::string> entry = EntryPath(path); entry;
       entry = Paths::Parent(*entry)) {
    if (IsLink(*entry)) ThrowLinkError(*entry);
  }
}

void RejectLink(const std::string& path) {
  if (IsLink(EntryPath(path))) ThrowLinkError(path);
}

bool IsHash(std::optional<std::string_view> value) {
  return value && value->size() == 64 &&
         value->find_first_not_of("0123456789abcdef") == std::string::npos;
}

void PrivateDirectory(const std::string& path) {
  AssertNoLinks(path);
  FileSystem::CreateDirectories(Paths::Absolute(path), 0700);
}

void AtomicWrite(const std::string& path, std::string_view content,
                 mode_t mode) {
  // The form that is tested for links is the one to use: the kernel would
  // resolve "link/.." through the link.
  const std::string target = Paths::Absolute(path);
  AssertNoLinks(target);
  PrivateDirectory(DirectoryOf(target));
  const std::string temporary = target + "." + Uuid::New() + ".tmp";
  try {
    File file(temporary, O_WRONLY | O_CREAT | O_EXCL | O_SYNC,
              File::Lock::kExclusive, mode);
    file.Write(content, {});
    file.FlushToDisk();
    file.Close();
    Replace(temporary, target);
  } catch (...) {
    if (FileSystem::FileKnownToExist(temporary)) {
      FileSystem::DeleteFile(temporary);
    }
    throw;
  }
}

void Replace(const std::string& source, const std::string& destination,
             const CancellationToken& token) {
  token.ThrowIfCancellationRequested();
  const std::string from = Paths::Absolute(source);
  const std::string to = Paths::Absolute(destination);
  AssertNoLinks(from);
  AssertNoLinks(to);
  if (!FileSystem::FileExists(from)) ThrowPlatformError(ENOENT, from);
  if (rename(from.c_str(), to.c_str()) == 0) {
    SyncDirectory(DirectoryOf(to));
    return;
  }
  const int error = errno;
  // Between siblings a copy would only meet the same failure again.
  if (error != EXDEV || DirectoryOf(from) == DirectoryOf(to)) {
    throw IoError(PlatformMessage(error, to));
  }
  MoveAcrossFileSystems(from, to);
}

void SyncDirectory(const std::string& directory) {
  const int descriptor = Open(directory, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  if (descriptor < 0) {
    throw IoError("Не удалось открыть каталог для синхронизации.");
  }
  const int result = Fsync(descriptor);
  Close(descriptor);
  if (result != 0) throw IoError("Не удалось сохранить каталог на диск.");
}

bool MatchesAsync(const std::string& path, int64_t size,
                  std::optional<std::string_view> sha256,
                  const CancellationToken& token) {
  if (!IsHash(sha256) || size < 0) return false;
  const std::string target = Paths::Absolute(path);
  AssertNoLinks(target);
  // A FIFO or a device has size 0 as well, but is no empty file.
  if (!FileSystem::RegularFileExists(target) ||
      FileSystem::FileSize(target) != size) {
    return false;
  }

  File file = File::OpenRead(target);
  file.AdviseSequential();
  const auto buffer = std::make_unique_for_overwrite<char[]>(kStreamBufferSize);
  Hasher hasher(Hasher::Algorithm::kSha256);
  while (const size_t count =
             file.Read({buffer.get(), kStreamBufferSize}, token)) {
    hasher.Update({buffer.get(), count});
  }
  return Hasher::DigestsEqual(hasher.Finish(), Hex::Decode(*sha256));
}

int Open(const std::string& path, int flags) {
  return open(path.c_str(), flags);
}

int Fsync(int descriptor) { return fsync(descriptor); }

int Close(int descriptor) { return close(descriptor); }

}  // namespace tdw::SafeFiles
