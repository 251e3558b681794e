/*
 * Fills five kinds of list with the same eight games in one window and saves a screenshot of them.
 * It then demands that no resource was missing and that the idle window does not paint again.
 * Three of the lists share one image list, whose indices go into the item data.
 */
#include <memory>

#include "skarl2/controls/images/ImageList.h"
#include "skarl2/controls/labels/Label.h"
#include "skarl2/controls/lists/CheckButtonList.h"
#include "skarl2/controls/lists/ListPanel.h"
#include "skarl2/controls/lists/PanelListPanel.h"
#include "skarl2/controls/lists/SectionedListPanel.h"
#include "skarl2/controls/lists/TreeView.h"
#include "skarl2/controls/text/TextEntry.h"
#include "tests/support/toolkit/ToolkitTest.h"

namespace test {
namespace {

using namespace skarl2;

// The second string serves both as the icon's file name and as the text of the Folder column.
constexpr struct {
  const char* name;
  const char* icon;
} kGames[] = {{"Ember Hollow", "ember-hollow"}, {"Glass Orchard", "glass-orchard"},
              {"Lantern Tide", "lantern-tide"}, {"Paper Comet", "paper-comet"},
              {"Quiet Ferry", "quiet-ferry"},   {"Skyward Freight", "skyward-freight"},
              {"Tin Meridian", "tin-meridian"}, {"Hollow Workshop", "hollow-workshop"}};

class ListLookTest : public ToolkitTest {
 protected:
  // The screenshot is meant to be looked at, so it needs real fonts instead of characters of a
  // fixed size.
  ListLookTest() : ToolkitTest(Fonts::kReal) {}
};

TEST_F(ListLookTest, TheSchemeHasAllThatTheListsAskFor) {
  Window().SetSize(856, 496);
  auto& sections = Add<SectionedListPanel>({16, 16, 264, 464}, "Sections");
  auto& table = Add<ListPanel>({296, 16, 544, 144}, "Table");
  auto& tree = Add<TreeView>({296, 176, 264, 144}, "Tree");
  auto& checks = Add<CheckButtonList>({576, 176, 264, 144}, "Checks");
  auto& rows = Add<PanelListPanel>({296, 336, 544, 144}, "Rows");

  const auto icons = std::make_shared<ImageList>();
  // The lists get the image list while it holds no icons yet, and must see those added later.
  sections.SetImageList(icons);
  table.SetImageList(icons);
  tree.SetImageList(icons);
  sections.ApplySettings(*MakeKeyValues("Sections", "xpos", 16, "ypos", 16, "linespacing", 28));
  for (const int section : {0, 1}) {
    sections.AddSection(section, "Section");
    sections.AddColumnToSection(section, "Image", "", SectionedListPanel::kColumnImage, 24);
    sections.AddColumnToSection(section, "Text", section ? u"My games" : u"Coming soon",
                                SectionedListPanel::kColumnBright, 200);
  }
  table.AddColumnHeader(0, "Image", "", 24, ListPanel::kColumnImage | ListPanel::kColumnFixedSize);
  table.AddColumnHeader(1, "Text", "Game", 96);
  table.AddColumnHeader(2, "icon", "Folder", 160);
  table.AddColumnHeader(3, "size", "Size", 80);
  const int root = tree.AddItem(*MakeKeyValues("item", "Text", "Games"), TreeView::kNoItem);
  for (const auto& [name, icon] : kGames) {
    // Index 0 is the blank image that a new list starts with, so the games get 1 to 8.
    const int image =
        icons->AddImage(GetSchemeManager()->GetImage(std::string("Catalogue/Icons/") + icon));
    const auto data = MakeKeyValues("game", "Text", name, "Image", image, "SelectedImage", image,
                                    "icon", icon, "size", image * 37, "Expand", image % 2);
    // The comparison serves as the section number: images 1 and 2 go to section 0, "Coming soon",
    // and the other six to section 1, "My games".
    sections.AddItem(image > 2, *data);
    table.AddItem(*data);
    tree.AddItem(*data, root);
    checks.AddItem(name, image % 2);
    rows.AddItem(new Label(nullptr, "", name), new TextEntry(nullptr, ""));
  }
  table.SetSingleSelectedItem(1);
  tree.SetSelectedItem(2);
  sections.SetSelectedItem(3);
  Settle();

  SaveScreenshot(Window(), "lists");
  EXPECT_THAT(Automation().TakeMissingResources(), testing::IsEmpty());
  // Counted after everything has settled, so any paint in the next 200 ms comes from a list that
  // keeps redrawing itself.
  const int paints = Automation().GetPaintCount();
  Wait(200);
  EXPECT_EQ(Automation().GetPaintCount(), paints) << "An idle list repaints";
}

}  // namespace
}  // namespace test
