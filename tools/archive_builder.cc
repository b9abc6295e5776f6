#include "tools/archive_builder.h"

#include <sys/stat.h>

#include <new>
#include <utility>

#include "foundation/platform/errors.h"

namespace tdw {
namespace {

constexpr zip_uint16_t kFirstOfJanuary1980 = 1 << 5 | 1;
constexpr zip_uint32_t kAttributes = zip_uint32_t{S_IFREG | 0644} << 16;

[[noreturn]] void Fail(zip_error_t* error) {
  throw IoError(std::string("Cannot make the archive: ") +
                zip_error_strerror(error));
}

}  // namespace

ArchiveBuilder::ArchiveBuilder()
    : output_(zip_source_buffer_create(nullptr, 0, 0, nullptr),
              zip_source_free),
      archive_(zip_open_from_source(output_.get(), ZIP_TRUNCATE, nullptr),
               zip_discard) {
  if (!archive_) throw std::bad_alloc();
  // The archive has taken our reference over, and we read after closing it.
  zip_source_keep(output_.get());
}

void ArchiveBuilder::Add(const std::string& name, std::string content,
                         Method method) {
  zip_t* archive = archive_.get();
  const std::string& kept = contents_.emplace_back(std::move(content));
  zip_source_t* source =
      zip_source_buffer(archive, kept.data(), kept.size(), 0);
  Require(source != nullptr);
  const zip_int64_t index =
      zip_file_add(archive, name.c_str(), source, ZIP_FL_ENC_UTF_8);
  if (index < 0) zip_source_free(source);
  Require(
      index >= 0 &&
      zip_set_file_compression(archive, index, static_cast<int>(method), 0) ==
          0 &&
      zip_file_set_dostime(archive, index, 0, kFirstOfJanuary1980, 0) == 0 &&
      zip_file_set_external_attributes(archive, index, 0, ZIP_OPSYS_UNIX,
                                       kAttributes) == 0);
}

std::string ArchiveBuilder::Finish() {
  Require(zip_close(archive_.get()) == 0);
  archive_.release();  // Closing has freed it.
  contents_.clear();

  zip_source_t* output = output_.get();
  zip_stat_t status;
  if (zip_source_stat(output, &status) != 0 || zip_source_open(output) != 0) {
    Fail(zip_source_error(output));
  }
  std::string bytes(status.size, '\0');
  if (zip_source_read(output, bytes.data(), bytes.size()) !=
      std::ssize(bytes)) {
    Fail(zip_source_error(output));
  }
  return bytes;
}

void ArchiveBuilder::Require(bool succeeded) const {
  if (!succeeded) Fail(zip_get_error(archive_.get()));
}

}  // namespace tdw
