#pragma once

#include <memory>

#include "Common/Misc/config/ConfigTree.h"

namespace common {

// Stands for the lifetime of a program's process-wide configuration tree: the tree is set once
// while this object lives, and is released with it.
class CMainConfigTree {
 public:
  CMainConfigTree() = default;
  ~CMainConfigTree();
  CMainConfigTree(const CMainConfigTree&) = delete;
  CMainConfigTree& operator=(const CMainConfigTree&) = delete;

  static void SetMainConfigTree(std::unique_ptr<CConfigTree> tree);
  static ThreadSafeCountedPtr<CConfigTree> GetMainConfigTree();
  static void ReleaseMainConfigTree();
};

}  // namespace common
