#pragma once

#include <string>
#include <utility>

// Takes turns among the tokens that end in 1, 2 and 3, to show that work goes on. The third comes
// first.
class WaitingText {
 public:
  explicit WaitingText(std::string tokenStem) : tokenStem_(std::move(tokenStem)) {}

  std::string GetToken() const { return tokenStem_ + std::to_string(number_); }
  // True once a token has had its second.
  bool IsDue() const;
  void Restart() { MoveTo(kTokenCount); }
  void Advance() { MoveTo(number_ % kTokenCount + 1); }

 private:
  static constexpr int kTokenCount = 3;

  void MoveTo(int number);

  std::string tokenStem_;
  int number_ = kTokenCount;
  double nextTime_ = 0;
};
