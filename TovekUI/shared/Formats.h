#pragma once

#include <cstdint>
#include <string>

// Numbers as the dialogs show them.

std::string FormatCents(std::int64_t cents);          // "14.95"
std::string FormatPrice(std::int64_t cents);          // "$14.95"
std::string FormatMegabytes(std::int64_t megabytes);  // "640 MB"

inline constexpr int kBitsPerByte = 8;
std::u16string FormatBitRate(std::int64_t bytesPerSecond);  // "16.8 Mb/s"
