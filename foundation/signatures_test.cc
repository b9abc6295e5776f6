/*
 * Runs tables of inputs through VerifyDocument and VerifyArtifact and compares the resulting
 * message, or kOk, with the expected one. Since each check has its own message, a row shows which
 * check stopped the input as well as that it was stopped. Rows with two faults pin the order of
 * the checks.
 */
#include "foundation/signatures.h"

#include "foundation/platform/little_endian.h"
#include "foundation/testing/files.h"
#include "foundation/testing/matchers.h"
#include "foundation/testing/signing_key.h"
#include "foundation/text/unicode.h"

namespace tdw::test {
namespace {

using namespace std::string_literals;

// The messages are repeated here so that a change of wording in the checks fails these tests.
constexpr char kMalformed[] = "Некорректная подпись или публичный ключ.";
constexpr char kRefused[] = "Подпись файла не прошла проверку.";
constexpr char kDamaged[] = "Манифест повреждён.";
constexpr char kWrongVersion[] =
    "Версия обновления не совпадает с подписанным файлом.";
constexpr char kWrongPlatform[] = "Обновление для другой платформы.";
constexpr char kNotPe[] = "Обновление не является Windows x64 PE.";

TEST(Signatures, DocumentNeedsItsDigestAndThenItsSignature) {
  const std::string hash = HashOf("document");
  const std::string signature = SigningKey::Manifest().Sign("document");
  const std::string key = SigningKey::Manifest().PublicKey();
  // A wrong digest beside a "malformed" signature yields kDamaged, so the digest is checked first.
  // Dropping one hex digit leaves an odd count, which cannot be decoded; dropping two decodes to
  // 63 bytes, which the signature check refuses. The s suffix keeps the zero bytes in the literal.
  const struct {
    OptionalString hash, signature, key;
    std::string outcome;
  } cases[] = {
      {hash, signature, key, kOk},
      {hash, Unicode::ToUpper(signature), Unicode::ToUpper(key), kOk},
      {Unicode::ToUpper(hash), signature, key, kDamaged},
      {HashOf("other"), "malformed", key, kDamaged},
      {{}, signature, key, kDamaged},
      {hash, {}, key, kMalformed},
      {hash, signature, {}, kMalformed},
      {hash, signature.substr(1), key, kMalformed},
      {hash, signature + "\0\0"s, key, kMalformed},
      {hash, signature, "  " + key, kMalformed},
      {hash, "", key + "\r\n", kMalformed},
      {hash, signature.substr(2), key, kRefused},
      {hash, signature + "00", key, kRefused},
      {hash, "", key, kRefused},
      {hash, signature, key + "00", kRefused},
      {hash, signature, SigningKey::Artifact().PublicKey(), kRefused},
  };
  for (const auto& c : cases) {
    // The streamed pointer difference is the index of the failing row.
    EXPECT_EQ(FailureOf([&] {
                Signatures::VerifyDocument("document", c.hash, c.signature,
                                           c.key);
              }),
              c.outcome)
        << &c - cases;
  }
}

// Overwrites bytes in place; the length stays the same as long as the patch fits.
std::string Patched(std::string bytes, size_t offset,
                    const std::string& patch) {
  return bytes.replace(offset, patch.size(), patch);
}

TEST(Signatures, ArtifactNeedsItsMarkerAndItsPlatformsHeader) {
  // The 11-byte marker fills offsets 30 to 40, clear of the header fields patched at 0 to 5, 18 to
  // 19 and 60 to 63.
  const std::string marked = Patched(std::string(64, '\0'), 30, "TDRVER=1.2;");
  // Byte 19 stays zero, so the two bytes at 18 load as 0x003E.
  const std::string elf =
      Patched(Patched(marked, 0, "\177ELF\2\1"), 18, "\x3E");
  // The header is always appended at offset 64, whatever `offset` claims.
  const auto pe = [&](int32_t offset, std::string header = "PE\0\0\x64\x86"s) {
    return Patched(Patched(marked, 0, "MZ"), 60, LittleEndian::Bytes(offset)) +
           header;
  };
  // "3" fails although its marker is in the file, so the version's form is checked too. "1.02"
  // with an unknown platform reports the version, which is therefore checked before the platform.
  // In the pe(65) row the signature starts at the right place but the file ends one byte short of
  // the six needed. The pe(50) row has a complete signature, but inside the first 64 bytes.
  const struct {
    std::string artifact;
    OptionalString version, platform;
    std::string outcome;
  } cases[] = {
      {elf, "1.2", "linux-x64", kOk},
      {elf + "TDRVER=3.4;", "3.4", "linux-x64", kOk},
      {elf + "TDRVER=3.4", "3.4", "linux-x64", kWrongVersion},
      {elf + "TDRVER=3;", "3", "linux-x64", kWrongVersion},
      {elf, "1.02", "unknown", kWrongVersion},
      {elf, {}, "linux-x64", kWrongVersion},
      {elf.substr(0, 63), "1.2", "linux-x64", kWrongPlatform},
      {Patched(elf, 3, "G"), "1.2", "linux-x64", kWrongPlatform},
      {Patched(elf, 4, "\1"), "1.2", "linux-x64", kWrongPlatform},
      {Patched(elf, 5, "\2"), "1.2", "linux-x64", kWrongPlatform},
      {Patched(elf, 19, "\1"), "1.2", "linux-x64", kWrongPlatform},
      {elf, "1.2", "windows-x64", kWrongPlatform},
      {elf, "1.2", {}, kWrongPlatform},
      {pe(64), "1.2", "linux-x64", kWrongPlatform},
      {pe(64), "1.2", "windows-x64", kOk},
      {pe(65, "xPE\0\0\x64"s), "1.2", "windows-x64", kNotPe},
      {pe(64, "PE\0\0\x4C\1"s), "1.2", "windows-x64", kNotPe},
      {Patched(pe(50), 50, "PE\0\0\x64\x86"s), "1.2", "windows-x64", kNotPe},
      {pe(-1), "1.2", "windows-x64", kNotPe},
      {pe(INT32_MAX), "1.2", "windows-x64", kNotPe},
  };
  const SigningKey key = SigningKey::Artifact();
  for (const auto& c : cases) {
    // Each artifact is hashed and signed as it stands, so the digest and signature pass and the
    // outcome comes from the later checks.
    EXPECT_EQ(FailureOf([&] {
                Signatures::VerifyArtifact(
                    c.artifact, HashOf(c.artifact), key.Sign(c.artifact),
                    key.PublicKey(), c.version, c.platform);
              }),
              c.outcome)
        << &c - cases;
  }
}

}  // namespace
}  // namespace tdw::test
