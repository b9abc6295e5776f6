#include "tools/packer.h"

#include <fcntl.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "foundation/archive/bundle_trailer.h"
#include "foundation/build_info.h"
#include "foundation/bundle.h"
#include "foundation/bundle_json.h"
#include "foundation/crypto/hasher.h"
#include "foundation/platform/errors.h"
#include "foundation/platform/file.h"
#include "foundation/safe_files.h"
#include "foundation/signatures.h"
#include "foundation/text/hex.h"
#include "foundation/text/unicode.h"
#include "foundation/text/version_string.h"
#include "tools/archive_builder.h"

namespace tdw::Packer {
namespace {

namespace fs = std::filesystem;

[[noreturn]] void Refuse(const std::string& subject,
                         const std::string& reason) {
  throw InvalidDataError("'" + subject + "' " + reason + ".");
}

std::string ReadWhole(const std::string& path) {
  return File(path, O_RDONLY, File::Lock::kNone).ReadToEnd();
}

std::string ReadImage(const std::string& path) {
  std::string image = ReadWhole(path);
  if (std::ssize(image) < BundleTrailer::kMinArchiveOffset) {
    Refuse(path, "is too short to be an executable");
  }
  if (image.substr(image.size() - BundleTrailer::kSize)
          .starts_with(BundleTrailer::kMagic)) {
    Refuse(path, "already carries a build");
  }
  return image;
}

bool IsAllowedPath(const std::string& path) {
  try {
    return SafeFiles::Relative(path) == Unicode::Repair(path) &&
           path != Bundle::kManifestName && path != Bundle::kMarkersName;
  } catch (const InvalidDataError&) {
    return false;
  }
}

// The sorted manifest paths of the files under `directory`.
std::vector<std::string> ListFiles(const fs::path& directory) {
  std::vector<std::string> paths;
  int64_t total_size = 0;
  for (const auto& entry : fs::recursive_directory_iterator(directory)) {
    const fs::file_status status = entry.symlink_status();
    if (fs::is_directory(status)) continue;
    const std::string path = entry.path().lexically_relative(directory);
    if (!fs::is_regular_file(status)) Refuse(path, "is not a regular file");
    if (!IsAllowedPath(path))
      Refuse(path, "is not allowed as a path in a build");
    paths.push_back(path);
    total_size += entry.file_size();
  }
  if (paths.size() > Bundle::kMaxFileCount ||
      total_size > Bundle::kMaxUnpackedSize) {
    Refuse(directory, "holds more than 2048 files or 512 MiB");
  }
  std::ranges::sort(paths);
  return paths;
}

bool IsExecutable(const fs::path& path) {
  return (fs::status(path).permissions() & fs::perms::owner_exec) !=
         fs::perms::none;
}

std::string MakeArchive(const Options& options) {
  using enum ArchiveBuilder::Method;
  const fs::path directory = options.build_directory;
  const std::vector<std::string> paths = ListFiles(directory);
  if (!std::ranges::binary_search(paths, options.entry_point) ||
      !IsExecutable(directory / options.entry_point)) {
    Refuse(options.entry_point, "is not an executable file of the build");
  }

  ArchiveBuilder archive;
  // Stored, so that the marker shows in the raw bytes of the signed file.
  archive.Add(Bundle::kMarkersName,
              Signatures::VersionMarker(options.version) + "\n", kStored);
  std::vector<std::optional<BundleEntry>> files;
  for (const std::string& path : paths) {
    std::string content = ReadWhole(directory / path);
    files.emplace_back(BundleEntry(path, std::ssize(content),
                                   Hex::Encode(Hasher::Sha256(content)),
                                   IsExecutable(directory / path)));
    archive.Add(path, std::move(content), kDeflated);
  }
  const BundleManifest manifest(Bundle::kSchema, options.version,
                                BuildInfo::Platform(), options.entry_point,
                                MakeArray(std::move(files)));
  archive.Add(Bundle::kManifestName,
              BundleJson::Default().BundleManifest.Write(manifest), kDeflated);
  return archive.Finish();
}

}  // namespace

std::string Pack(const Options& options) {
  if (!VersionString::IsValid(options.version)) {
    Refuse(options.version, "is not a version such as 1.2.3");
  }
  std::string output = ReadImage(options.bootstrap);
  const std::string archive = MakeArchive(options);
  if (archive.size() > BundleTrailer::kMaxArchiveLength) {
    Refuse(options.build_directory, "packs to more than 512 MiB");
  }
  try {
    Bundle::LoadManifestAsync(ZipArchive(archive), BuildInfo::Platform(), {});
  } catch (const InvalidDataError& error) {
    throw InvalidDataError(
        std::string("The bootstrap would refuse this build: ") + error.what());
  }

  const BundleTrailer trailer{std::ssize(output), archive.size(),
                              Hasher::Sha256(archive)};
  output += archive;
  output += trailer.Encode();
  return output;
}

void PackToFile(const Options& options, const std::string& output) {
  // Links on the way to the output are the release engineer's own.
  SafeFiles::AtomicWrite(fs::weakly_canonical(fs::absolute(output)),
                         Pack(options), 0777);
}

}  // namespace tdw::Packer
