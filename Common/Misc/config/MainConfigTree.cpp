#include "Common/Misc/config/MainConfigTree.h"

namespace common {
namespace {

constexpr char kIsSet[] = "s_tsrcpConfigTree.get() != 0";

ThreadSafeCountedPtr<CConfigTree> mainTree;

}  // namespace

CMainConfigTree::~CMainConfigTree() {
  CheckPreCondition(mainTree.get(), "ConfigHasBeenSet", kIsSet);
  mainTree.reset();
}

void CMainConfigTree::SetMainConfigTree(std::unique_ptr<CConfigTree> tree) {
  RequirePreCondition(tree != nullptr, "NonNullConfigTreePtrInput", "pConfigTree");
  CheckPreCondition(!mainTree, "ConfigNotYetSet", "s_tsrcpConfigTree.get() == 0");
  mainTree.reset(std::move(tree));
}

ThreadSafeCountedPtr<CConfigTree> CMainConfigTree::GetMainConfigTree() {
  CheckPostCondition(mainTree.get(), "ConfigTreeSet", kIsSet);
  return mainTree;
}

void CMainConfigTree::ReleaseMainConfigTree() {
  CheckPostCondition(mainTree.get(), "ConfigTreeSet", kIsSet);
  mainTree.reset();
}

}  // namespace common
