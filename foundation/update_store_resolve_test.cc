/*
 * Installs signed updates in a temporary directory, damages them one way or another and checks
 * which error UpdateStore reports. The fixture holds one valid draft, installed before each test.
 * Tests copy the draft, change a field and install it again, or alter the installed files
 * directly. Comparing messages and not just exception types shows which check refused the update,
 * and so the order in which the checks run.
 */
#include <fcntl.h>

#include <filesystem>

#include "foundation/platform/file.h"
#include "foundation/platform/file_system.h"
#include "foundation/testing/faults.h"
#include "foundation/testing/files.h"
#include "foundation/testing/matchers.h"
#include "foundation/testing/signing_key.h"
#include "foundation/testing/update_draft.h"
#include "foundation/update_store.h"

namespace tdw::test {
namespace {

constexpr char kDamaged[] = "Обновление повреждено.";
constexpr char kIncompatible[] = "Несовместимое обновление.";
constexpr char kRefused[] = "Подпись файла не прошла проверку.";

// Fills up with spaces, which JSON allows after a value, so a padded "null" still parses as null.
std::string Padded(std::string text, size_t size) {
  text.resize(size, ' ');
  return text;
}

class InstalledUpdateTest : public testing::Test {
 protected:
  // Runs after all members are initialized, so `valid_` and `dir_` are ready although they are
  // declared further down.
  InstalledUpdateTest() { valid_.Install(dir_.path()); }

  std::string Resolve(const CancellationToken& token = {}) const {
    return store_.ResolveAsync(valid_.id, token);
  }

  const TempDir dir_;
  // Declared after `dir_`, whose path it takes; `directory_` likewise needs `dir_` and `valid_`
  // above it.
  const UpdateStore store_{SigningKey::Artifact().PublicKey(),
                           SigningKey::Manifest().PublicKey(), "linux-x64",
                           dir_.path()};
  // The start of a 64-bit little-endian ELF header: 18 bytes, then the machine number 0x3E for
  // x86-64 in two. With the 44 bytes that carry the version the file has 64 in all.
  const UpdateDraft valid_{Padded("\177ELF\2\1", 18) + '\x3E' + '\0' +
                           Padded("TDRVER=1.2.3;", 44)};
  const std::string directory_ = dir_ / "updates/" + valid_.id;
  const std::string artifact_ = directory_ + "/launcher.bin";
  const std::string receipt_ = directory_ + "/receipt.json";
};

TEST_F(InstalledUpdateTest, ValidUpdateResolvesToItsExecutable) {
  EXPECT_EQ(Resolve(), artifact_);
  // The same valid update, so the cancelled token alone makes the difference.
  EXPECT_THROW(Resolve(CancelledToken()), CancellationError);
}

// The capitals show that upper-case digits do not count as a hash, and the last entry that a path
// is refused even when it leads to the valid update.
TEST_F(InstalledUpdateTest, VersionMustBeAHash) {
  for (const std::string& version :
       {std::string(), std::string(64, 'A'), "../updates/" + valid_.id}) {
    EXPECT_EQ(FailureOf([&] { store_.ResolveAsync(version, {}); }),
              "Неверная версия в состоянии загрузчика.");
  }
}

// Each fault is added to those before it and must be the one reported, which
// pins the order of the tests as well as their messages.
TEST_F(InstalledUpdateTest, EarliestFailingTestIsReported) {
  UpdateDraft u = valid_;
  // Runs from the last check back to the first, so that each new fault is met before the older
  // ones. Padded documents of exactly 8 MiB and 16 MiB are still parsed, and one more byte makes
  // them too large.
  const std::pair<std::string, std::function<void()>> faults[] = {
      {"Версия подменена.", [&] { u.id = HashOf("another"); }},
      {"Обновление для другой платформы.",
       [&] { u = UpdateDraft(valid_.artifact.substr(1)); }},
      {"Версия обновления не совпадает с подписанным файлом.",
       [&] { u.version = "1.2.4"; }},
      {kRefused,
       [&] { u.artifact_signature = SigningKey::Manifest().Sign(u.artifact); }},
      {"Некорректная подпись или публичный ключ.",
       [&] { u.artifact_signature.reset(); }},
      {kDamaged, [&] { u.artifact.back() ^= 1; }},
      {"Неверные файлы релиза.", [&] { u.artifact_size = -1; }},
      {kIncompatible, [&] { u.kind = "Launcher"; }},
      {"Пустой манифест.", [&] { u.document = "null"; }},
      {"Пустой манифест.", [&] { u.document = Padded("null", 8 << 20); }},
      {"Слишком большой манифест.", [&] { *u.document += ' '; }},
      {"Манифест повреждён.", [&] { u.receipt = R"({"manifestBase64":""})"; }},
      {"Отсутствует манифест обновления.", [&] { u.receipt = "{}"; }},
      {"Отсутствует подпись обновления.",
       [&] { u.receipt = Padded("null", 16 << 20); }},
      {"Слишком большой receipt.", [&] { *u.receipt += 'x'; }},
  };
  for (const auto& [message, add_fault] : faults) {
    add_fault();
    // Installs the draft anew, as its id, files and receipt may have changed with the fault.
    u.Install(dir_.path());
    EXPECT_EQ(FailureOf([&] { store_.ResolveAsync(u.id, {}); }), message);
  }
}

TEST_F(InstalledUpdateTest, ManifestMustDescribeALauncherForThisPlatform) {
  const std::function<void(UpdateDraft&)> changes[] = {
      [](auto& u) { u.schema_version = 1; }, [](auto& u) { u.kind.reset(); },
      [](auto& u) { u.platform = "windows-x64"; },
      [](auto& u) { u.version = "1"; }};
  for (const auto& change : changes) {
    // A fresh copy each time, so that one change is tested alone. The id stays the same, and
    // Resolve finds the changed update in the usual directory.
    UpdateDraft update = valid_;
    change(update);
    update.Install(dir_.path());
    EXPECT_EQ(FailureOf([&] { Resolve(); }), kIncompatible)
        << &change - changes;
  }
}

TEST_F(InstalledUpdateTest, ManifestIsParsedOnlyUnderTheManifestKeysSignature) {
  const UpdateReceipt broken = ReceiptFor("{broken");
  const auto verify = [&](const UpdateReceipt& receipt) {
    store_.VerifyAsync(artifact_, receipt, {});
  };
  EXPECT_EQ(
      FailureOf([&] {
        // The artifact key's signature on broken JSON must give the signature error; a JsonError
        // would mean that the document had been parsed first.
        verify(UpdateReceipt(broken.ManifestBase64(), broken.ManifestSha256(),
                             SigningKey::Artifact().Sign("{broken")));
      }),
      kRefused);
  EXPECT_THROW(verify(broken), JsonError);
  // Text that is not Base64 fails in decoding, before the missing digest and signature matter.
  EXPECT_THROW(verify(UpdateReceipt("e3=0", {}, {})), FormatError);
}

TEST_F(InstalledUpdateTest, ArtifactOver512MiBIsNeverOpened) {
  // Opening shows as the failure to lock.
  const File holder(artifact_, O_RDONLY, File::Lock::kExclusive);
  const auto outcome = [&](int64_t size) {
    UpdateDraft update = valid_;
    update.artifact_size = size;
    update.Install(dir_.path());
    // Gives the file the length that the manifest declares, so a difference between the two cannot
    // explain the refusal. It has to follow Install, which puts the draft's own files in place.
    std::filesystem::resize_file(artifact_, size);
    return FailureOf<Error>([&] { Resolve(); });
  };
  // 512 << 20 is 536,870,912. That size passes the limit and the store runs into the lock; one
  // byte more is refused with the lock still held and not noticed.
  EXPECT_EQ(outcome(536'870'912), InUseMessage(artifact_));
  EXPECT_EQ(outcome(536'870'913), kDamaged);
}

// The steps build on each other. The artifact stays deleted, yet the later errors concern the
// receipt, because ResolveAsync reads that first.
TEST_F(InstalledUpdateTest, MissingOrLockedFiles) {
  FileSystem::DeleteFile(artifact_);
  EXPECT_EQ(FailureOf([&] { Resolve(); }), kDamaged);
  const File holder(receipt_, O_RDONLY, File::Lock::kExclusive);
  EXPECT_EQ(FailureOf<IoError>([&] { Resolve(); }), InUseMessage(receipt_));
  FileSystem::DeleteFile(receipt_);
  EXPECT_THROW(Resolve(), FileNotFoundError);
  // A directory in the receipt's place counts as a missing file.
  FileSystem::CreateDirectories(receipt_);
  EXPECT_THROW(Resolve(), FileNotFoundError);
}

TEST_F(InstalledUpdateTest, LinksAreRefusedOnEveryPath) {
  // Goes from the path checked last to the one checked first. Earlier links stay in place, so each
  // message must name the newest one.
  for (const std::string& path :
       {artifact_, receipt_, directory_, dir_ / "updates"}) {
    ReplaceByLink(path);
    EXPECT_EQ(FailureOf([&] { Resolve(); }), LinkMessage(path));
  }
}

}  // namespace
}  // namespace tdw::test
