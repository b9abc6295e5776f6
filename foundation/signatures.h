#ifndef TDW_FOUNDATION_SIGNATURES_H_
#define TDW_FOUNDATION_SIGNATURES_H_

#include <optional>
#include <string>
#include <string_view>

// The checks that decide whether downloaded content is trusted. Each returns or
// throws InvalidDataError; an absent text fails like a malformed one.
namespace tdw::Signatures {

using Text = std::optional<std::string_view>;

// Checks an Ed25519 signature (see Ed25519::Verify). Signature and key are
// hexadecimal text in either case.
void Verify(std::string_view message, Text signature, Text public_key);

// Checks the SHA-256, given in lowercase hexadecimal, and then the signature.
void VerifyDocument(std::string_view document, Text sha256, Text signature,
                    Text public_key);

// VerifyDocument, then that the file holds the VersionMarker of `version` and
// begins like an executable for `platform` ("linux-x64" or "windows-x64").
void VerifyArtifact(std::string_view artifact, Text sha256, Text signature,
                    Text public_key, Text version, Text platform);

// The bytes by which a signed executable names its own version.
std::string VersionMarker(std::string_view version);

}  // namespace tdw::Signatures

#endif  // TDW_FOUNDATION_SIGNATURES_H_
