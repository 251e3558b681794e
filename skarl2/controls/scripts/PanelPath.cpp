#include "skarl2/controls/scripts/PanelPath.h"

#include "Interfaces/Text.h"
#include "skarl2/controls/core/Toolkit.h"

namespace skarl2 {
namespace {

constexpr std::size_t kMaxPathLength = 255;

RuntimePanel FindSelfOrChild(RuntimePanel panel, std::string_view name) {
  const IPanelTree& tree = *GetPanelTree();
  if (text::EqualsNoCase(tree.GetName(panel), name)) return panel;
  for (int i = 0; i < tree.GetChildCount(panel); ++i) {
    const RuntimePanel child = tree.GetChild(panel, i);
    if (text::EqualsNoCase(tree.GetName(child), name)) return child;
  }
  return kNoPanel;
}

}  // namespace

RuntimePanel FindPanelByPath(RuntimePanel panel, std::string_view path) {
  for (const std::string_view name : text::Split(text::Truncate(path, kMaxPathLength), '.')) {
    if (panel != kNoPanel) panel = FindSelfOrChild(panel, name);
  }
  return panel;
}

std::string GetPanelPath(RuntimePanel panel) {
  if (panel == kNoPanel) return "< NULL >";
  const RuntimePanel parent = GetPanelTree()->GetParent(panel);
  const std::string_view name = GetPanelTree()->GetName(panel);
  std::string path = parent == kNoPanel ? "" : GetPanelPath(parent) + '.';
  path += name.empty() ? "< unnamed >" : name;
  return std::string(text::Truncate(path, kMaxPathLength));
}

}  // namespace skarl2
