#include "foundation/bundle.h"

#include <fcntl.h>
#include <sys/mman.h>
#include <sys/stat.h>
#include <unistd.h>

#include <algorithm>
#include <memory>
#include <unordered_set>
#include <utility>
#include <vector>

#include "foundation/archive/bundle_trailer.h"
#include "foundation/bundle_json.h"
#include "foundation/crypto/hasher.h"
#include "foundation/crypto/uuid.h"
#include "foundation/platform/errors.h"
#include "foundation/platform/file.h"
#include "foundation/platform/file_system.h"
#include "foundation/platform/paths.h"
#include "foundation/safe_files.h"
#include "foundation/text/hex.h"
#include "foundation/text/path_set.h"
#include "foundation/text/version_string.h"

namespace tdw::Bundle {
namespace {

constexpr uint64_t kMaxManifestLength = 1 << 20;

// Spares every start one page fault per 4 KiB of archive.
void PreferHugePages(void* buffer, size_t size) {
  if (std::align(sysconf(_SC_PAGESIZE), 1, buffer, size)) {
    madvise(buffer, size, MADV_HUGEPAGE);
  }
}

std::unique_ptr<char[]> ReadVerifiedArchive(File& file,
                                            const BundleTrailer& trailer,
                                            const CancellationToken& token) {
  auto buffer = std::make_unique_for_overwrite<char[]>(trailer.archive_length);
  PreferHugePages(buffer.get(), trailer.archive_length);
  file.Seek(trailer.archive_offset);
  file.ReadExactly({buffer.get(), trailer.archive_length}, token);
  if (!Hasher::DigestsEqual(
          Hasher::Sha256({buffer.get(), trailer.archive_length}),
          trailer.archive_digest)) {
    throw InvalidDataError("Встроенный пакет повреждён.");
  }
  return buffer;
}

// Returns the listed paths.
PathSet ValidateFiles(const BundleManifest& manifest,
                      const ZipArchive& archive) {
  static constexpr char kInvalidEntry[] = "Неверная запись пакета.";
  PathSet paths;
  int64_t total_size = 0;
  for (const std::optional<BundleEntry>& file : *manifest.Files()) {
    if (!file) throw InvalidDataError(kInvalidEntry);
    const std::string path = SafeFiles::Relative(file->Path());
    if (!paths.Add(path) || path == kManifestName || path == kMarkersName ||
        file->Size() < 0 || file->Size() > kMaxUnpackedSize ||
        !SafeFiles::IsHash(file->Sha256())) {
      throw InvalidDataError(kInvalidEntry);
    }
    total_size += file->Size();
    if (total_size > kMaxUnpackedSize) {
      throw InvalidDataError("Распакованный пакет слишком велик.");
    }
    const ZipEntry* entry = archive.Find(path);
    if (entry == nullptr || std::cmp_not_equal(entry->length, file->Size())) {
      throw InvalidDataError("Размер файла пакета не совпадает.");
    }
  }
  return paths;
}

void ValidateEntries(const ZipArchive& archive, PathSet expected) {
  expected.Add(kManifestName);
  expected.Add(kMarkersName);
  for (const ZipEntry& entry : archive.Entries()) {
    if (!expected.Remove(entry.full_name) ||
        S_ISLNK(entry.external_attributes >> 16)) {
      throw InvalidDataError("Лишняя запись или ссылка в пакете.");
    }
  }
  if (!expected.IsEmpty()) throw InvalidDataError("Пакет неполон.");
}

// Throws the link error for any link in the tree.
bool HoldsExactly(const std::string& directory,
                  std::unordered_set<std::string> expected,
                  const CancellationToken& token) {
  std::vector<std::string> pending = {""};
  while (!pending.empty()) {
    const std::string parent = std::move(pending.back());
    pending.pop_back();
    const std::string parent_path = Paths::Combine(directory, parent);
    SafeFiles::AssertNoLinks(parent_path);
    for (const std::string& name : FileSystem::ListDirectory(parent_path)) {
      token.ThrowIfCancellationRequested();
      const std::string path = Paths::Combine(parent_path, name);
      SafeFiles::RejectLink(path);
      const std::string relative = Paths::Combine(parent, name);
      if (FileSystem::DirectoryExists(path)) {
        pending.push_back(relative);
      } else if (expected.erase(relative) == 0) {
        return false;
      }
    }
  }
  return expected.empty();
}

void UnpackFile(const ZipArchive& archive, const BundleEntry& file,
                const std::string& directory, const CancellationToken& token) {
  const std::string path = SafeFiles::Join(directory, file.Path());
  FileSystem::CreateDirectories(Paths::Parent(path).value());
  const auto content = archive.Open(*archive.Find(*file.Path()));
  File output(path, O_WRONLY | O_CREAT | O_EXCL, File::Lock::kShared);
  CopyBoundedAsync(*content, output, file.Size(), token);
  output.FlushDataToDisk();
  output.Close();
  if (!SafeFiles::MatchesAsync(path, file.Size(), file.Sha256(), token)) {
    throw InvalidDataError("Файл пакета повреждён: " + *file.Path());
  }
  FileSystem::SetMode(path, file.Executable() ? 0700 : 0600);
}

void Unpack(const ZipArchive& archive, const BundleManifest& manifest,
            const std::string& directory, const CancellationToken& token) {
  const std::string partial = directory + "." + Uuid::New() + ".partial";
  SafeFiles::PrivateDirectory(partial);
  try {
    for (const std::optional<BundleEntry>& file : *manifest.Files()) {
      token.ThrowIfCancellationRequested();
      UnpackFile(archive, *file, partial, token);
    }
    SafeFiles::SyncDirectory(partial);
    FileSystem::MoveDirectory(partial, directory);
  } catch (...) {
    FileSystem::DeleteTree(partial);
    throw;
  }
}

}  // namespace

ExtractedBundle ExtractAsync(const std::string& source, const std::string& root,
                             const std::string& platform,
                             const CancellationToken& token) {
  const std::string source_path = Paths::Absolute(source);
  SafeFiles::AssertNoLinks(source_path);
  File file = File::OpenRead(source_path);
  const BundleTrailer trailer = BundleTrailer::Read(file, token);
  const auto bytes = ReadVerifiedArchive(file, trailer, token);
  const ZipArchive archive({bytes.get(), trailer.archive_length});
  const BundleManifest manifest = LoadManifestAsync(archive, platform, token);

  const std::string root_path = Paths::Absolute(root);
  SafeFiles::PrivateDirectory(root_path);
  const std::string directory =
      SafeFiles::Join(root_path, Hex::Encode(trailer.archive_digest));
  if (FileSystem::DirectoryExists(directory)) {
    if (ExistingMatchesAsync(directory, manifest, token)) {
      return {manifest, directory};
    }
    FileSystem::MoveDirectory(directory, directory + ".corrupt-" + Uuid::New());
    SafeFiles::SyncDirectory(root_path);
  }
  Unpack(archive, manifest, directory, token);
  SafeFiles::SyncDirectory(root_path);
  return {manifest, directory};
}

BundleManifest LoadManifestAsync(const ZipArchive& archive,
                                 const std::string& platform,
                                 const CancellationToken& token) {
  const ZipEntry* entry = archive.Find(kManifestName);
  if (entry == nullptr) throw InvalidDataError("Манифест пакета отсутствует.");
  if (entry->length > kMaxManifestLength) {
    throw InvalidDataError("Манифест пакета слишком велик.");
  }
  const std::optional<BundleManifest> manifest =
      BundleJson::Default().BundleManifest.ParseAsync(*archive.Open(*entry),
                                                      token);
  if (!manifest) throw InvalidDataError("Манифест пакета пуст.");
  Validate(*manifest, archive, platform);
  return *manifest;
}

void Validate(const BundleManifest& manifest, const ZipArchive& archive,
              const std::string& platform) {
  const Array<BundleEntry>& files = manifest.Files();
  if (manifest.Schema() != kSchema || manifest.Platform() != platform ||
      !VersionString::IsValid(manifest.Version()) || !files || files->empty() ||
      files->size() > kMaxFileCount) {
    throw InvalidDataError("Несовместимый пакет.");
  }
  PathSet paths = ValidateFiles(manifest, archive);
  if (paths.HasDirectoryConflict()) {
    throw InvalidDataError("Конфликт путей пакета.");
  }
  if (std::ranges::none_of(*files, [&](const auto& file) {
        return file->Path() == manifest.EntryPoint() && file->Executable();
      })) {
    throw InvalidDataError("Нет программы запуска.");
  }
  ValidateEntries(archive, std::move(paths));
}

bool ExistingMatchesAsync(const std::string& directory,
                          const BundleManifest& manifest,
                          const CancellationToken& token) {
  try {
    std::unordered_set<std::string> listed;
    for (const std::optional<BundleEntry>& file : *manifest.Files()) {
      if (!SafeFiles::MatchesAsync(SafeFiles::Join(directory, file->Path()),
                                   file->Size(), file->Sha256(), token)) {
        return false;
      }
      listed.insert(*file->Path());
    }
    return HoldsExactly(directory, std::move(listed), token);
  } catch (const InvalidDataError&) {
    return false;
  }
}

void CopyBoundedAsync(InputStream& source, OutputStream& destination,
                      int64_t expected_length, const CancellationToken& token,
                      const std::function<void(int64_t)>& progress,
                      CancellationToken::Clock::duration read_limit) {
  const auto buffer = std::make_unique_for_overwrite<char[]>(kStreamBufferSize);
  int64_t total = 0;
  while (true) {
    // One byte more than is missing, to catch a source that is too long.
    const size_t wanted =
        std::min<size_t>(kStreamBufferSize - 1, expected_length - total) + 1;
    const size_t count = ReadWithIdleTimeoutAsync(
        source, {buffer.get(), wanted}, token, read_limit);
    if (count == 0) break;
    total += count;
    if (total > expected_length) {
      throw InvalidDataError("Получено больше данных, чем объявлено.");
    }
    destination.Write({buffer.get(), count}, token);
    if (progress) progress(total);
  }
  if (total != expected_length) throw InvalidDataError("Загрузка оборвалась.");
}

size_t ReadWithIdleTimeoutAsync(InputStream& stream, std::span<char> buffer,
                                const CancellationToken& token,
                                CancellationToken::Clock::duration limit) {
  return stream.Read(buffer, token.WithTimeout(limit));
}

}  // namespace tdw::Bundle
