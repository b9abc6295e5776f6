#include "foundation/delivery_validation.h"

#include <string>
#include <unordered_map>

#include "foundation/platform/errors.h"
#include "foundation/safe_files.h"
#include "foundation/text/path_set.h"

namespace tdw::DeliveryValidation {
namespace {

constexpr int64_t kMaxChunkSize = 64 << 20;

void ValidateChunks(const ReleaseFile& file,
                    std::unordered_map<std::string, int64_t>& known_sizes) {
  int64_t sum = 0;
  for (const std::optional<ChunkRef>& chunk : *file.Chunks()) {
    if (!chunk || !SafeFiles::IsHash(chunk->Sha256()) || chunk->Size() < 1 ||
        chunk->Size() > kMaxChunkSize) {
      throw InvalidDataError("Неверный chunk.");
    }
    const auto known = known_sizes.emplace(*chunk->Sha256(), chunk->Size());
    if (known.first->second != chunk->Size()) {
      throw InvalidDataError("Размеры chunk противоречат друг другу.");
    }
    sum += chunk->Size();
  }
  if (sum != file.Size()) {
    throw InvalidDataError("Размер файла не совпадает с chunks.");
  }
}

}  // namespace

void Files(const std::vector<std::optional<ReleaseFile>>& files) {
  PathSet paths;
  std::unordered_map<std::string, int64_t> chunk_sizes;
  for (const std::optional<ReleaseFile>& file : files) {
    if (!file || !paths.Add(SafeFiles::Relative(file->Path())) ||
        file->Size() < 0 || !SafeFiles::IsHash(file->Sha256()) ||
        !file->Chunks()) {
      throw InvalidDataError("Неверные файлы релиза.");
    }
    ValidateChunks(*file, chunk_sizes);
  }
  if (paths.HasDirectoryConflict()) {
    throw InvalidDataError("Файл занимает путь каталога.");
  }
}

}  // namespace tdw::DeliveryValidation
