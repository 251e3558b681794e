#pragma once

#include <string>
#include <string_view>

namespace skarl2::runtime {

// The desktop's clipboard, as the system services reach it.
class Clipboard {
 public:
  virtual void SetClipboard(std::u16string_view text) = 0;
  virtual std::u16string GetClipboard() const = 0;

 protected:
  ~Clipboard() = default;
};

}  // namespace skarl2::runtime
