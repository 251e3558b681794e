/*
 * Shows the column titles of one section as images of a label, above a line in the divider colour.
 * The columns belong to the list and are fetched again by section id at each layout, so the list
 * only has to invalidate the header's layout after changing them. UpdateTitles must run before the
 * titles are placed, since it creates, fills and measures them.
 */
#include "skarl2/controls/lists/SectionHeader.h"

#include "skarl2/controls/core/DrawContext.h"
#include "skarl2/controls/lists/SectionedListPanel.h"

namespace skarl2 {
namespace {

constexpr int kTitleGap = 2;

}  // namespace

CSectionHeader::CSectionHeader(SectionedListPanel& list, std::string_view name, int sectionId)
    : Label(&list, name, ""), list_(list), sectionId_(sectionId) {
  SetPaintBackgroundEnabled(false);
  SetTextImageIndex(kNoImageIndex);
  ClearImages();
  ForceSolveTraverse();
}

const ClassMessageMap& CSectionHeader::GetMessageMap() const {
  static const ClassMessageMap& map = DefineMessageMap("CSectionHeader", Label::GetMessageMap());
  return map;
}

void CSectionHeader::SetColor(Color color) {
  // Remembered apart from the colours in use, so that ApplySchemeSettings does not put the
  // scheme's colours back.
  ownColor_ = dividerColor_ = color;
  SetFgColor(color);
  InvalidateLayout();
}

void CSectionHeader::ApplySchemeSettings(IScheme& scheme) {
  Label::ApplySchemeSettings(scheme);
  SetFgColor(ownColor_.value_or(GetSchemeColor("SectionTextColor", scheme)));
  dividerColor_ = ownColor_.value_or(GetSchemeColor("SectionDividerColor", scheme));
  SetBgColor(GetSchemeColorWithDefault("BuddyListBgColor", GetBgColor(), scheme));
  SetBorder(scheme.GetBorder("SectionRowBorder"));
  SetFont(scheme.GetFont("DefaultVerySmall", IsProportional()));
  // The titles hold copies of font and colour, which UpdateTitles renews during layout.
  InvalidateLayout();
}

void CSectionHeader::UpdateTitles() {
  const auto columns = list_.GetColumnsBySection(sectionId_);
  for (int i = 0; i < std::ssize(columns); ++i) {
    // Titles are held by pointer so that the images already handed to the label stay where they
    // are when the vector grows.
    if (i == std::ssize(titles_)) titles_.push_back(std::make_unique<TextImage>());
    const bool hasTitle = !(columns[i].flags & SectionedListPanel::kColumnNoTitle);
    TextImage& title = *titles_[i];
    title.SetFont(GetFont());
    title.SetColor(GetFgColor());
    // An untitled column gets empty text, and PerformLayout recognises it by its zero width.
    title.SetText(hasTitle ? columns[i].text : std::u16string());
    title.ResizeImageToContent();
    SetImageAtIndex(i, hasTitle ? &title : nullptr, 0);
  }
}

void CSectionHeader::PerformLayout() {
  Label::PerformLayout();
  UpdateTitles();
  const auto columns = list_.GetColumnsBySection(sectionId_);
  int x = 0;
  for (int i = 0; i < std::ssize(columns); x += columns[i++].width) {
    const bool alignsRight = columns[i].flags & SectionedListPanel::kColumnRight;
    const int content = titles_[i]->GetSize().wide;
    int span = columns[i].width;
    // A title may run on over the columns that have none.
    for (int later = i + 1; !alignsRight && later < std::ssize(columns); ++later) {
      // With a left-aligned title in a column of 100, followed by one untitled column of 50, the
      // span is 150.
      if (titles_[later]->GetSize().wide == 0) span += columns[later].width;
    }
    if (span < 0) span = content;
    if (alignsRight) {
      SetImageBounds(i, x + span - content, x + content - kTitleGap);
    } else {
      SetImageBounds(i, x, x + span - kTitleGap);
    }
  }
}

void CSectionHeader::Paint() {
  Label::Paint();
  const DrawContext wholePanel(GetRuntimePanel());
  const auto [wide, tall] = GetSize();
  GetSurface()->DrawSetColor(dividerColor_);
  // A line one pixel high, one pixel above the bottom edge: for a height of 20 it covers y 18 to
  // 19.
  GetSurface()->DrawFilledRect(1, tall - 2, wide - 2, tall - 1);
}

}  // namespace skarl2
