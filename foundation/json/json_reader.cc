#include "foundation/json/json_reader.h"

#include <algorithm>
#include <iterator>
#include <map>
#include <nlohmann/json.hpp>
#include <optional>
#include <utility>
#include <vector>

#include "foundation/platform/errors.h"
#include "foundation/text/unicode.h"

namespace tdw::JsonReader {
namespace {

constexpr size_t kMaxDepth = 64;

// The parser gives up on a number that overflows its floating type, even one
// that is only skipped, so it gets the widest.
using Json = nlohmann::basic_json<std::map, std::vector, std::string, bool,
                                  int64_t, uint64_t, long double>;

// Tells the handler how far the parser has read, which its events do not.
struct CountingIterator {
  using iterator_category = std::input_iterator_tag;
  using value_type = char;
  using difference_type = std::ptrdiff_t;
  using pointer = const char*;
  using reference = const char&;

  reference operator*() const { return *position; }
  CountingIterator& operator++() {
    ++position;
    ++*count;
    return *this;
  }
  bool operator==(const CountingIterator&) const = default;

  const char* position;
  size_t* count;
};

// A NUL would cut what() short.
std::string Printable(std::string_view name) {
  std::string text;
  for (const char c : name) {
    text += c == '\0' ? std::string_view("\\u0000") : std::string_view(&c, 1);
  }
  return text;
}

// The parser's message without its own position and its quotation of the
// token, which can be megabytes of bytes that are not text.
std::string ReasonOf(const Json::exception& error) {
  if (dynamic_cast<const Json::out_of_range*>(&error)) return "number overflow";
  std::string_view reason = error.what();
  reason = reason.substr(0, reason.find("; last read"));
  if (const size_t dash = reason.find(" - "); dash != std::string::npos) {
    reason.remove_prefix(dash + 3);
  }
  return std::string(reason);
}

class Handler final : public nlohmann::json_sax<Json> {
 public:
  Handler(std::string_view document, std::unique_ptr<JsonSlot> root,
          UnknownMembers unknown_members)
      : document_(document),
        unknown_members_(unknown_members),
        next_(std::move(root)) {}

  void Run() {
    // The parser would skip the mark.
    if (document_.starts_with(Unicode::kUtf8ByteOrderMark)) {
      Fail("unexpected byte-order mark", 0);
    }
    Json::sax_parse(CountingIterator{document_.begin(), &consumed_},
                    CountingIterator{document_.end(), &consumed_}, this);
    // The parser takes a NUL for the end of its input.
    if (const size_t nul = document_.find('\0'); nul != std::string::npos) {
      Fail("unexpected NUL; expected end of input", nul);
    }
  }

  bool null() override { return OnScalar(nullptr); }
  bool boolean(bool value) override { return OnScalar(value); }
  bool number_integer(int64_t value) override { return OnScalar(value); }
  bool number_unsigned(uint64_t value) override {
    if (!std::in_range<int64_t>(value)) return OnScalar(std::nullopt);
    return OnScalar(static_cast<int64_t>(value));
  }
  bool number_float(long double, const std::string&) override {
    return OnScalar(std::nullopt);
  }
  bool string(std::string& value) override {
    return OnScalar(std::move(value));
  }
  bool binary(Json::binary_t&) override { return OnScalar(std::nullopt); }

  bool start_object(size_t) override { return OnBegin(/*is_array=*/false); }
  bool start_array(size_t) override { return OnBegin(/*is_array=*/true); }
  bool end_object() override { return OnEnd(); }
  bool end_array() override { return OnEnd(); }

  bool key(std::string& name) override {
    Level& object = levels_.back();
    if (object.slot) {
      next_ = object.slot->Member(name);
      if (!next_ && unknown_members_ == UnknownMembers::kRefuse) {
        throw JsonError("The JSON member '" + Printable(name) +
                        "' does not belong to " + object.slot->TypeName() +
                        ".");
      }
    }
    object.member = std::move(name);
    return FinishEvent();
  }

  bool parse_error(size_t bytes_read, const std::string&,
                   const Json::exception& error) override {
    Fail(ReasonOf(error), bytes_read - 1);
  }

 private:
  // An object or array that is being read.
  struct Level {
    std::unique_ptr<JsonSlot> slot;  // Null while it is skipped.
    bool is_array;
    size_t index = 0;
    std::optional<std::string> member = {};
  };

  // The slot of the value that begins now; null when it is to be skipped.
  std::unique_ptr<JsonSlot> TakeSlot() {
    if (!levels_.empty() && levels_.back().is_array && levels_.back().slot) {
      return levels_.back().slot->NextElement();
    }
    return std::move(next_);
  }

  // `value` is absent for one that no slot can hold.
  bool OnScalar(std::optional<JsonSlot::Scalar> value) {
    const std::unique_ptr<JsonSlot> slot = TakeSlot();
    if (slot && !(value && slot->Store(*std::move(value)))) Refuse(*slot);
    return FinishValue();
  }

  bool OnBegin(bool is_array) {
    if (levels_.size() == kMaxDepth) {
      Fail("more than 64 levels of nesting", ValueOffset());
    }
    std::unique_ptr<JsonSlot> slot = TakeSlot();
    if (slot && !(is_array ? slot->BeginArray() : slot->BeginObject())) {
      Refuse(*slot);
    }
    levels_.push_back({std::move(slot), is_array});
    return FinishEvent();
  }

  bool OnEnd() {
    if (levels_.back().slot) levels_.back().slot->End();
    levels_.pop_back();
    return FinishValue();
  }

  bool FinishValue() {
    if (!levels_.empty()) {
      ++levels_.back().index;
      levels_.back().member.reset();
    }
    return FinishEvent();
  }

  bool FinishEvent() {
    previous_event_end_ = consumed_;
    return true;
  }

  // Where the value of the present event begins.
  size_t ValueOffset() const {
    return document_.find_first_not_of(" \t\r\n,:", previous_event_end_);
  }

  std::string Path() const {
    std::string path = "$";
    for (const Level& level : levels_) {
      if (level.is_array) {
        path.append(1, '[').append(std::to_string(level.index)).append(1, ']');
      } else if (level.member) {
        path.append(1, '.').append(Printable(*level.member));
      }
    }
    return path;
  }

  [[noreturn]] void Refuse(const JsonSlot& slot) const {
    Fail("expected " + slot.TypeName(), ValueOffset());
  }

  [[noreturn]] void Fail(const std::string& reason, size_t offset) const {
    const std::string_view before = document_.substr(0, offset);
    const size_t line_start = before.rfind('\n') + 1;  // 0 on the first line.
    throw JsonError("Invalid JSON at " + Path() + ", line " +
                    std::to_string(std::ranges::count(before, '\n') + 1) +
                    ", byte " + std::to_string(before.size() - line_start + 1) +
                    ": " + reason + ".");
  }

  const std::string_view document_;
  const UnknownMembers unknown_members_;
  // The slot of the root, or of the member whose name was just read.
  std::unique_ptr<JsonSlot> next_;
  std::vector<Level> levels_;
  size_t consumed_ = 0;
  size_t previous_event_end_ = 0;
};

}  // namespace

void Read(std::string_view document, std::unique_ptr<JsonSlot> root,
          UnknownMembers unknown_members) {
  Handler(document, std::move(root), unknown_members).Run();
}

}  // namespace tdw::JsonReader
