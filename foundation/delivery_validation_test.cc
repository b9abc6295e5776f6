#include "foundation/delivery_validation.h"

#include "foundation/testing/matchers.h"

namespace tdw::test {
namespace {

ChunkRef Chunk(char digit, int64_t size) {
  return ChunkRef(std::string(64, digit), size);
}

ReleaseFile FileOf(OptionalString path, int64_t size = 0,
                   std::vector<std::optional<ChunkRef>> chunks = {}) {
  return ReleaseFile(std::move(path), size, std::string(64, 'f'), false,
                     MakeArray(std::move(chunks)));
}

TEST(DeliveryValidation, Files) {
  constexpr int64_t kMax = 67'108'864;
  const std::string bad_file = "Неверные файлы релиза.";
  const std::string bad_chunk = "Неверный chunk.";
  const std::string contradiction = "Размеры chunk противоречат друг другу.";
  const std::string wrong_sum = "Размер файла не совпадает с chunks.";
  const std::string conflict = "Файл занимает путь каталога.";
  const struct {
    std::vector<std::optional<ReleaseFile>> files;
    std::string outcome;
  } cases[] = {
      {{}, kOk},
      {{FileOf("a/b"), FileOf("a/bc")}, kOk},
      {{FileOf("a", 2 * kMax, {Chunk('1', kMax), Chunk('1', kMax)})}, kOk},
      {{std::nullopt}, bad_file},
      {{FileOf({}, -1)}, kInvalidPath},
      {{FileOf("я"), FileOf("Я")}, bad_file},
      {{FileOf("a", -1)}, bad_file},
      {{ReleaseFile("a", 0, {}, false, MakeArray<ChunkRef>({}))}, bad_file},
      {{ReleaseFile("a", 0, std::string(64, 'f'), false, nullptr)}, bad_file},
      {{FileOf("a", kMax + 1, {Chunk('1', kMax + 1)})}, bad_chunk},
      {{FileOf("a", 0, {Chunk('1', 0)})}, bad_chunk},
      {{FileOf("a", 1, {Chunk('A', 1)})}, bad_chunk},
      {{FileOf("a", 0, {std::nullopt})}, bad_chunk},
      {{FileOf("a", 21, {Chunk('1', 10), Chunk('1', 11)})}, contradiction},
      {{FileOf("a", 10, {Chunk('1', 10)}), FileOf("b", 11, {Chunk('1', 11)})},
       contradiction},
      {{FileOf("a", 1)}, wrong_sum},
      {{FileOf("a"), FileOf("A/b")}, conflict},
      {{FileOf("a/b/c"), FileOf("a/b")}, conflict},
      {{FileOf("a"), FileOf("a/b"), FileOf("c", 0, {Chunk('1', 0)})},
       bad_chunk},
  };
  for (const auto& c : cases) {
    EXPECT_EQ(FailureOf([&] { DeliveryValidation::Files(c.files); }), c.outcome)
        << &c - cases;
  }
}

}  // namespace
}  // namespace tdw::test
