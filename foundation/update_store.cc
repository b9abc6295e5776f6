/*
 * Reads and replaces the boot state of a launcher directory and decides whether an installed
 * update may be used. ResolveAsync turns a version into a directory, reads the receipt there and
 * passes it to VerifyAsync, which checks the manifest's signature, then its fields, then the
 * artifact's size and digest, and last the artifact's own signature. Each step relies on those
 * before it, so their order matters. The methods change no member and read the files anew on each
 * call.
 */
#include "foundation/update_store.h"

#include <utility>

#include "foundation/bundle_json.h"
#include "foundation/delivery_json.h"
#include "foundation/delivery_validation.h"
#include "foundation/platform/errors.h"
#include "foundation/platform/file.h"
#include "foundation/platform/file_system.h"
#include "foundation/platform/paths.h"
#include "foundation/safe_files.h"
#include "foundation/signatures.h"
#include "foundation/text/base64.h"
#include "foundation/text/version_string.h"

namespace tdw {
namespace {

// Leaves room for the largest manifest in Base64: 8 MiB become 11,184,812 characters, well under
// 16 MiB.
constexpr int64_t kMaxReceiptSize = 16 << 20;
constexpr size_t kMaxManifestSize = 8 << 20;
constexpr int64_t kMaxArtifactSize = 512 << 20;

// Bounded, because the file may have grown since its size was tested. The extra
// byte lets such growth show in a digest.
std::string ReadSizedFile(const std::string& path, int64_t size,
                          const CancellationToken& token) {
  return File::OpenRead(path).ReadUpTo(size + 1, token);
}

UpdateReceipt ReadReceipt(const std::string& path,
                          const CancellationToken& token) {
  // The size is tested before anything is read, so an oversized receipt costs no memory. The same
  // value then bounds the read.
  const int64_t size = FileSystem::FileSize(path);
  if (size > kMaxReceiptSize) {
    throw InvalidDataError("Слишком большой receipt.");
  }
  std::optional<UpdateReceipt> receipt =
      BundleJson::Default().UpdateReceipt.Parse(
          ReadSizedFile(path, size, token));
  // An empty optional stands for JSON null, which is valid JSON but no receipt.
  if (!receipt) throw InvalidDataError("Отсутствует подпись обновления.");
  return *std::move(receipt);
}

LauncherManifest ReadSignedManifest(const UpdateReceipt& receipt,
                                    const std::string& key) {
  if (!receipt.ManifestBase64()) {
    throw InvalidDataError("Отсутствует манифест обновления.");
  }
  const std::string document = Base64::Decode(*receipt.ManifestBase64());
  if (document.size() > kMaxManifestSize) {
    throw InvalidDataError("Слишком большой манифест.");
  }
  // Comes before parsing, so the JSON parser sees a document once its signature under `key` has
  // held. A missing digest or signature is passed on as it is and left to this call to refuse.
  Signatures::VerifyDocument(document, receipt.ManifestSha256(),
                             receipt.ManifestSignature(), key);
  std::optional<LauncherManifest> manifest =
      DeliveryJson::Default().LauncherManifest.Parse(document);
  if (!manifest) throw InvalidDataError("Пустой манифест.");
  return *std::move(manifest);
}

}  // namespace

// Four strings in a row: arguments in the wrong order would still compile, so mind that the
// artifact key comes first.
UpdateStore::UpdateStore(std::string artifact_key, std::string manifest_key,
                         std::string platform, std::string root)
    : artifact_key_(std::move(artifact_key)),
      manifest_key_(std::move(manifest_key)),
      platform_(std::move(platform)),
      root_(std::move(root)) {}

std::string UpdateStore::StatePath() const {
  return Paths::Combine(root_, "state.json");
}

BootState UpdateStore::ReadState() const {
  const std::string path = StatePath();
  // Comes before the test for existence, so that a link is reported and does not pass for a
  // missing file.
  SafeFiles::AssertNoLinks(path);
  if (!FileSystem::FileExists(path)) return BootState();
  return BundleJson::Default()
      .BootState.Parse(File::OpenRead(path).ReadToEnd())
      .value_or(BootState());
}

void UpdateStore::SaveState(const BootState& state) const {
  SafeFiles::AtomicWrite(StatePath(),
                         BundleJson::Default().BootState.Write(state));
}

// When reading throws, nothing is saved, and a damaged state file stays as it was.
void UpdateStore::RejectCurrent() const { SaveState(ReadState().RolledBack()); }

std::string UpdateStore::ResolveAsync(const std::string& version,
                                      const CancellationToken& token) const {
  // Must precede the join below: `version` becomes part of a path, and a hash holds no separators
  // or dots.
  if (!SafeFiles::IsHash(version)) {
    throw InvalidDataError("Неверная версия в состоянии загрузчика.");
  }
  const std::string directory = SafeFiles::Join(root_, "updates/" + version);
  const UpdateReceipt receipt =
      ReadReceipt(SafeFiles::Join(directory, "receipt.json"), token);
  std::string artifact_path = SafeFiles::Join(directory, "launcher.bin");
  const LauncherManifest manifest = VerifyAsync(artifact_path, receipt, token);
  // A correctly signed update in the directory of another version passes VerifyAsync; this ties
  // the directory's name to the digest of the file in it.
  if (manifest.Artifact()->Sha256() != version) {
    throw InvalidDataError("Версия подменена.");
  }
  return artifact_path;
}

LauncherManifest UpdateStore::VerifyAsync(
    const std::string& artifact_path, const UpdateReceipt& receipt,
    const CancellationToken& token) const {
  LauncherManifest manifest = ReadSignedManifest(receipt, manifest_key_);
  if (manifest.SchemaVersion() != 2 || manifest.Kind() != "launcher" ||
      manifest.Platform() != platform_ ||
      !VersionString::IsValid(manifest.Version())) {
    throw InvalidDataError("Несовместимое обновление.");
  }
  // Must come before the dereference below and before the size is used: a size of -1, for
  // instance, ends here.
  DeliveryValidation::Files({manifest.Artifact()});
  const ReleaseFile& artifact = *manifest.Artifact();
  // The limit is tested first, and the short circuit then keeps a file declared larger than 512
  // MiB from being opened.
  if (artifact.Size() > kMaxArtifactSize ||
      !SafeFiles::MatchesAsync(artifact_path, artifact.Size(),
                               artifact.Sha256(), token)) {
    throw InvalidDataError("Обновление повреждено.");
  }
  // Reads the file a second time, now whole into memory. If it has grown since MatchesAsync, the
  // extra byte from ReadSizedFile changes the digest.
  Signatures::VerifyArtifact(
      ReadSizedFile(artifact_path, artifact.Size(), token), artifact.Sha256(),
      manifest.ArtifactSignature(), artifact_key_, manifest.Version(),
      platform_);
  return manifest;
}

}  // namespace tdw
