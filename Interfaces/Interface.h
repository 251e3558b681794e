#pragma once

// Marks a function that its library exports; everything else is hidden.
#define TOVEK_EXPORT extern "C" __attribute__((visibility("default")))

// The base of every interface that a library serves by version name.
class IBaseInterface {
 public:
  virtual ~IBaseInterface() = default;
};

// What a factory stores in its return code.
enum InterfaceReturnCode { kInterfaceFound = 0, kInterfaceMissing = 1 };

// A library's exported `CreateInterface`. It answers null for a version name it does not know;
// `returnCode` may be null. The library keeps owning what it returns.
using InterfaceFactory = void* (*)(const char* versionName, int* returnCode);

inline constexpr char kFactoryExportName[] = "CreateInterface";
