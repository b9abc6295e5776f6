#ifndef TDW_TOOLS_ARCHIVE_BUILDER_H_
#define TDW_TOOLS_ARCHIVE_BUILDER_H_

#include <zip.h>

#include <deque>
#include <memory>
#include <string>

namespace tdw {

// Makes a ZIP archive in memory with libzip. The same entries always give the
// same bytes, and so the same build directory. Failures are IoErrors.
class ArchiveBuilder {
 public:
  enum class Method { kStored = ZIP_CM_STORE, kDeflated = ZIP_CM_DEFLATE };

  ArchiveBuilder();

  void Add(const std::string& name, std::string content, Method method);

  // The archive's bytes. Ends the builder's use.
  std::string Finish();

 private:
  void Require(bool succeeded) const;

  // libzip reads the contents only when the archive is finished.
  std::deque<std::string> contents_;
  std::unique_ptr<zip_source_t, void (*)(zip_source_t*)> output_;
  std::unique_ptr<zip_t, void (*)(zip_t*)> archive_;
};

}  // namespace tdw

#endif  // TDW_TOOLS_ARCHIVE_BUILDER_H_
