#pragma once

#include <memory>
#include <optional>
#include <vector>

#include "skarl2/controls/labels/Label.h"

namespace skarl2 {

class SectionedListPanel;

// The column titles of one section of a SectionedListPanel, over a dividing line.
class CSectionHeader : public Label {
 public:
  CSectionHeader(SectionedListPanel& list, std::string_view name, int sectionId);

  // Replaces the scheme's colours of titles and line.
  void SetColor(Color color);

  // Panel:
  const ClassMessageMap& GetMessageMap() const override;

 private:
  void UpdateTitles();

  // Panel:
  void ApplySchemeSettings(IScheme& scheme) override;
  void PerformLayout() override;
  void Paint() override;

  SectionedListPanel& list_;
  int sectionId_;
  std::vector<std::unique_ptr<TextImage>> titles_;  // By column.
  Color dividerColor_;
  std::optional<Color> ownColor_;
};

}  // namespace skarl2
