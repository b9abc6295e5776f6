/*
 * Vets an update in stages and throws InvalidDataError at the first stage that fails.
 * VerifyArtifact goes through VerifyDocument, which compares the digest and then has Verify check
 * the signature. The version marker and executable headers are examined only after that, so they
 * are read from bytes whose signature has already passed.
 */
#include "foundation/signatures.h"

#include <cstdint>
#include <cstring>
#include <exception>

#include "foundation/crypto/ed25519.h"
#include "foundation/crypto/hasher.h"
#include "foundation/platform/errors.h"
#include "foundation/platform/little_endian.h"
#include "foundation/text/hex.h"
#include "foundation/text/version_string.h"

namespace tdw::Signatures {
namespace {

using namespace std::string_view_literals;

// An ELF64 header and a DOS header are both 64 bytes long. The loads at offsets 18 and 60 depend
// on this length having been checked.
constexpr int64_t kHeaderSize = 64;

std::string DecodeHex(Text text) {
  static constexpr char kMalformed[] =
      "Некорректная подпись или публичный ключ.";
  if (!text) throw InvalidDataError(kMalformed);
  try {
    return Hex::Decode(*text);
  } catch (const FormatError&) {
    // Callers see one message for both inputs, and the FormatError stays attached as the nested
    // cause.
    std::throw_with_nested(InvalidDataError(kMalformed));
  }
}

// memmem stays linear where find would not.
bool Contains(std::string_view bytes, std::string_view wanted) {
  // An empty view may hold a null pointer, so it is answered before memmem.
  return !bytes.empty() && memmem(bytes.data(), bytes.size(), wanted.data(),
                                  wanted.size()) != nullptr;
}

bool HasHeaderFor(std::string_view artifact, Text platform) {
  if (std::ssize(artifact) < kHeaderSize) return false;
  if (platform == "linux-x64") {
    // 64-bit, little-endian, machine x86-64.
    return artifact.starts_with("\177ELF\2\1") &&
           LittleEndian::Load<uint16_t>(artifact, 18) == 0x3E;
  }
  return platform == "windows-x64" && artifact.starts_with("MZ");
}

bool HasAmd64PeHeader(std::string_view artifact) {
  // Needs the length check in HasHeaderFor to have passed. The value is signed, so a negative
  // offset fails the lower bound, and the upper bound keeps substr from throwing.
  const int64_t offset = LittleEndian::Load<int32_t>(artifact, 60);
  return offset >= kHeaderSize && offset <= std::ssize(artifact) &&
         artifact.substr(offset).starts_with("PE\0\0\x64\x86"sv);
}

}  // namespace

void Verify(std::string_view message, Text signature, Text public_key) {
  const std::string key_bytes = DecodeHex(public_key);
  if (!Ed25519::Verify(message, DecodeHex(signature), key_bytes)) {
    throw InvalidDataError("Подпись файла не прошла проверку.");
  }
}

void VerifyDocument(std::string_view document, Text sha256, Text signature,
                    Text public_key) {
  // The comparison is textual: uppercase digits or an absent digest never match.
  if (sha256 != Hex::Encode(Hasher::Sha256(document))) {
    throw InvalidDataError("Манифест повреждён.");
  }
  Verify(document, signature, public_key);
}

void VerifyArtifact(std::string_view artifact, Text sha256, Text signature,
                    Text public_key, Text version, Text platform) {
  VerifyDocument(artifact, sha256, signature, public_key);
  // The order matters, because an absent version must fail here before it is dereferenced.
  if (!VersionString::IsValid(version) ||
      !Contains(artifact, VersionMarker(*version))) {
    throw InvalidDataError(
        "Версия обновления не совпадает с подписанным файлом.");
  }
  if (!HasHeaderFor(artifact, platform)) {
    throw InvalidDataError("Обновление для другой платформы.");
  }
  if (platform == "windows-x64" && !HasAmd64PeHeader(artifact)) {
    throw InvalidDataError("Обновление не является Windows x64 PE.");
  }
}

std::string VersionMarker(std::string_view version) {
  // The closing semicolon stops "1.2" from matching inside "TDRVER=1.2.3;".
  return "TDRVER=" + std::string(version) + ";";
}

}  // namespace tdw::Signatures
