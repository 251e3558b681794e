#pragma once

#include <cstddef>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

namespace skarl2 {

// A block of bytes with separate read and write positions. Reads run to the end of the block, where
// bytes never written are zero. After one read or write has overflowed, all others fail.
class ByteBuffer {
 public:
  // Binary strings end in a NUL. Text is written without one and read word by word.
  enum class Mode { kBinary, kText };
  enum class Origin { kHead, kCurrent, kTail };

  // A growth step adds `growSize` bytes, or doubles the block when that is 0.
  explicit ByteBuffer(Mode mode, int growSize = 0, int initialSize = 0);
  // Works in the caller's block, which never grows.
  ByteBuffer(Mode mode, std::span<char> memory);
  ByteBuffer(const ByteBuffer&) = delete;
  ByteBuffer& operator=(const ByteBuffer&) = delete;

  int Allocated() const { return static_cast<int>(block_.size()); }
  int TellGet() const { return get_; }
  int TellPut() const { return put_; }
  bool HasOverflowed() const { return overflowed_; }
  // The bytes before the write position.
  std::string_view Content() const;

  void EnsureCapacity(int size);
  // An offset from the tail counts backwards.
  void SeekPut(Origin origin, int offset) { put_ = Seek(put_, origin, offset); }
  void SeekGet(Origin origin, int offset) { get_ = Seek(get_, origin, offset); }

  // Makes room for `size` more bytes.
  bool CheckPut(int size);
  bool Put(std::string_view bytes);
  bool PutString(std::string_view string);
  [[gnu::format(printf, 2, 3)]] bool Printf(const char* format, ...);

  bool CheckGet(int size);
  bool Get(std::span<char> destination);
  void EatWhiteSpace();
  std::string GetString();

  // Reads text by a format of blanks, literal characters and %c, %d, %i, %u, %f and %s. Returns how
  // many results were stored; it stops at the first that does not match or has the wrong type.
  template <typename... Results>
  int Scanf(std::string_view format, Results*... results) {
    return Scan(format, {ScanResult(results)...});
  }

 private:
  using ScanResult = std::variant<char*, int*, float*, std::string*>;

  int Seek(int position, Origin origin, int offset) const;
  std::string_view Unread() const;
  int Scan(std::string_view format, std::initializer_list<ScanResult> results);
  bool ScanConversion(char conversion, const ScanResult& result);
  template <typename Parsed, typename Stored>
  bool ScanNumber(const ScanResult& result);

  Mode mode_;
  int growSize_;
  std::vector<char> ownBlock_;
  std::span<char> block_;
  int get_ = 0;
  int put_ = 0;
  bool overflowed_ = false;
};

}  // namespace skarl2
