/*
 * Builds a launcher update whose manifest and receipt agree with its artifact. Document turns the
 * current fields into JSON, ReceiptFor encodes and signs that text, and Install writes the result
 * beside the artifact. Fields changed before Install are therefore covered by a valid signature.
 */
#include "foundation/testing/update_draft.h"

#include <sodium.h>

#include <algorithm>
#include <utility>

#include "foundation/bundle_json.h"
#include "foundation/delivery_json.h"
#include "foundation/testing/files.h"
#include "foundation/testing/signing_key.h"

namespace tdw::test {

// Relies on the declaration order in the struct: artifact comes before what is computed from it,
// and id before its copy. Changing artifact later updates none of them.
UpdateDraft::UpdateDraft(std::string launcher)
    : artifact(std::move(launcher)),
      id(HashOf(artifact)),
      artifact_signature(SigningKey::Artifact().Sign(artifact)),
      artifact_size(std::ssize(artifact)),
      artifact_sha256(id) {}

std::string UpdateDraft::Document() const {
  if (document) return *document;
  constexpr int64_t kChunkSize = 64 << 20;
  // Nothing compares the chunks' hashes with the content.
  std::vector<std::optional<ChunkRef>> chunks;
  // A size of 150 MiB gives chunks of 64, 64 and 22 MiB; zero or less gives none. Hashing the
  // remaining size gives each chunk a different hash.
  for (int64_t rest = artifact_size; rest > 0; rest -= kChunkSize) {
    chunks.emplace_back(
        ChunkRef(HashOf(std::to_string(rest)), std::min(rest, kChunkSize)));
  }
  return DeliveryJson::Default().LauncherManifest.Write(
      LauncherManifest(schema_version, kind, "release", version, platform,
                       false, "Изменения", artifact_signature,
                       ReleaseFile("any/name", artifact_size, artifact_sha256,
                                   true, MakeArray(std::move(chunks)))));
}

void UpdateDraft::Install(const std::string& root) const {
  const std::string directory = root + "/updates/" + id;
  WriteFile(directory + "/launcher.bin", artifact);
  WriteFile(directory + "/receipt.json",
            receipt ? *receipt
                    : BundleJson::Default().UpdateReceipt.Write(
                          ReceiptFor(Document())));
}

UpdateReceipt ReceiptFor(const std::string& document) {
  constexpr int kVariant = sodium_base64_VARIANT_ORIGINAL;
  // The encoded length includes a terminating zero: 3 bytes need 4 characters plus 1.
  std::string base64(sodium_base64_encoded_len(document.size(), kVariant),
                     '\0');
  sodium_bin2base64(base64.data(), base64.size(),
                    reinterpret_cast<const unsigned char*>(document.data()),
                    document.size(), kVariant);
  base64.pop_back();  // The terminator.
  return UpdateReceipt(base64, HashOf(document),
                       SigningKey::Manifest().Sign(document));
}

}  // namespace tdw::test
