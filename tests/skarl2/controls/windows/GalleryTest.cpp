// Every everyday control and every kind of window together, in the real fonts.

#include "skarl2/controls/buttons/CheckButton.h"
#include "skarl2/controls/indicators/ProgressBar.h"
#include "skarl2/controls/menus/Menu.h"
#include "skarl2/controls/pickers/DirectorySelectDialog.h"
#include "skarl2/controls/sheets/PropertyDialog.h"
#include "skarl2/controls/sheets/PropertyPage.h"
#include "skarl2/controls/text/ComboBox.h"
#include "skarl2/controls/windows/ProgressBox.h"
#include "skarl2/controls/windows/QueryBox.h"
#include "skarl2/controls/wizards/WizardPanel.h"
#include "tests/support/toolkit/ToolkitTest.h"

namespace test {
namespace {

using namespace skarl2;
using testing::ElementsAre;
using testing::IsEmpty;

// The tests lean on the tab order here: tabPosition runs from Name at 1 through Check, Toggle,
// Size and Undo to Save at 6. Undo starts disabled and the two radio buttons have no tabPosition,
// so Tab is expected to pass over them. The inner Gallery block holds the frame's own settings.
constexpr std::string_view kLayout = R"(Gallery {
  Gallery { xpos 200 ypos 150 wide 432 tall 336 title "Every control" }
  NameLabel { ControlName Label xpos 24 ypos 48 wide 96 tall 24 labelText "&Name" associate Name }
  Name { ControlName TextEntry xpos 120 ypos 48 wide 288 tall 24 tabPosition 1 AutoResize 1
         unicode 1 tooltiptext "What we should call you" }
  Check { ControlName CheckButton xpos 24 ypos 88 wide 160 tall 24 labelText "&Remember me"
          tabPosition 2 }
  Fast { ControlName RadioButton xpos 216 ypos 88 wide 80 tall 24 labelText Fast }
  Safe { ControlName RadioButton xpos 304 ypos 88 wide 80 tall 24 labelText Safe }
  Rule { ControlName Divider xpos 24 ypos 124 wide 384 tall 2 AutoResize 1 }
  Notes { ControlName RichText xpos 24 ypos 136 wide 384 tall 56 AutoResize 3
          text "Some notes that are long enough to be wrapped onto a second line of this box." }
  Progress { ControlName ProgressBar xpos 24 ypos 200 wide 240 tall 24 PinCorner 2 }
  Icon { ControlName ImagePanel xpos 280 ypos 203 wide 18 tall 18 image "Resource/icon_title"
         PinCorner 2 }
  Link { ControlName URLLabel xpos 304 ypos 200 wide 104 tall 24 labelText "Learn more"
         PinCorner 2 }
  Scroll { ControlName ScrollBar xpos 24 ypos 232 wide 240 tall 18 PinCorner 2 }
  Toggle { ControlName ToggleButton xpos 304 ypos 232 wide 104 tall 24 labelText Pinned
           tabPosition 3 PinCorner 2 }
  Size { ControlName ComboBox xpos 24 ypos 288 wide 160 tall 24 tabPosition 4 editable 0
         PinCorner 2 }
  Undo { ControlName Button xpos 240 ypos 288 wide 80 tall 24 labelText Undo enabled 0
         tabPosition 5 PinCorner 3 }
  Save { ControlName Button xpos 328 ypos 288 wide 80 tall 24 labelText Save command Close
         default 1 tabPosition 6 PinCorner 3 }
})";

class OnlyPage : public WizardSubPanel {
 public:
  explicit OnlyPage(Panel* wizard) : WizardSubPanel(wizard, "Page") {
    (new Label(this, "Text", "Everything is ready."))->SetBounds(16, 16, 300, 24);
  }
  // Null tells the wizard that nothing follows, so this page is both its first step and its last.
  WizardSubPanel* GetNextSubPanel() override { return nullptr; }
};

// The file must be written and loaded first, because the lookups below find controls that the
// layout creates. Item 0 is activated so that the combo starts at Small, and one press of Down
// then gives Medium.
Frame* NewGallery() {
  WriteFile("Gallery.res", kLayout);
  auto* gallery = new Frame(nullptr, "Gallery");
  gallery->LoadControlSettings("Gallery.res");
  gallery->FindChild<ProgressBar>("Progress")->SetProgress(0.6f);
  for (const char* size : {"Small", "Medium", "Large"}) {
    gallery->FindChild<ComboBox>("Size")->AddItem(size);
  }
  gallery->FindChild<ComboBox>("Size")->ActivateItem(0);
  gallery->Activate();
  return gallery;
}

Frame* NewWizard() {
  auto* wizard = new WizardPanel(nullptr, "Wizard");
  wizard->SetTitle("Install");
  wizard->SetBounds(300, 200, 400, 200);
  wizard->Run(new OnlyPage(wizard));
  return wizard;
}

Frame* NewSettings() {
  auto* dialog = new PropertyDialog(nullptr, "Settings");
  dialog->SetTitle("Settings");
  dialog->SetBounds(300, 200, 400, 200);
  for (const char* title : {"Account", "Downloads", "Interface"}) {
    // The page starts without a parent and is handed to the dialog below, with its title serving
    // as the panel's name too.
    auto* page = new PropertyPage(nullptr, title);
    (new CheckButton(page, "Check", "Start with the desktop"))->SetBounds(16, 16, 240, 24);
    dialog->AddPage(page, title);
  }
  dialog->SetApplyButtonVisible(true);
  dialog->Activate();
  return dialog;
}

Frame* NewMessage() {
  auto* box = new MessageBox("Backup", "The backup is complete.");
  box->DoModal();
  return box;
}

Frame* NewQuery() {
  auto* box = new QueryBox("Remove game", "Remove this game?\nYou can install it again later.");
  box->DoModal();
  return box;
}

Frame* NewProgress() {
  auto* box = new ProgressBox(u"Copying %s1", u"%s1", u"Estimating the time left");
  box->SetCancelButtonVisible(true);
  box->SetProgress(0.4f);
  box->DoModal();
  return box;
}

Frame* NewPicker() {
  auto* picker = new DirectorySelectDialog(nullptr, "Choose a folder");
  // The root folder is present on any machine, so the picker does not depend on what the test's
  // home contains.
  picker->SetStartDirectory("/");
  picker->ActivateCentered();
  return picker;
}

class GalleryTest : public ToolkitTest {
 protected:
  GalleryTest() : ToolkitTest(Fonts::kReal) {}
};

TEST_F(GalleryTest, DialogFromALayoutFileWorksByKeyboardAlone) {
  Frame& gallery = *NewGallery();
  Settle();
  Type("Zoë Ångström");
  // From Name, Tab leads to Check and Space ticks it, Tab leads to Toggle and Space presses it,
  // and Tab leads to Size, where Down moves from item 0 to item 1.
  for (const KeyCode key : {KeyCode::kTab, KeyCode::kSpace, KeyCode::kTab, KeyCode::kSpace,
                            KeyCode::kTab, KeyCode::kDown}) {
    PressKey(key);
  }
  EXPECT_EQ(gallery.GetControlString("Name"), "Zoë Ångström");
  EXPECT_EQ(gallery.GetControlInt("Check"), 1);
  EXPECT_EQ(gallery.GetControlInt("Toggle"), 1);
  EXPECT_EQ(gallery.GetControlString("Size"), "Medium");
  PressKey(KeyCode::kTab);
  EXPECT_TRUE(FindControl(gallery, "Save").HasFocus());
  // Focus moves on from Save first, so Enter has to work through the layout's "default 1", and
  // Save's Close command then hides the frame.
  PressKey(KeyCode::kTab);
  PressKey(KeyCode::kEnter);
  EXPECT_FALSE(gallery.IsVisible());
}

TEST_F(GalleryTest, AltReachesHotkeysFromATextField) {
  Frame& gallery = *NewGallery();
  Settle();
  // This object lives until the test body ends, so the "r" arrives with Alt down. It has to act as
  // the hotkey in "&Remember me" and must not be inserted into Name.
  const HeldKey alt(KeyCode::kLeftAlt);
  Type("r");
  EXPECT_EQ(gallery.GetControlString("Name"), "");
  EXPECT_EQ(gallery.GetControlInt("Check"), 1);
}

TEST_F(GalleryTest, ListOpensBeyondTheFrameButStaysOnTheScreen) {
  Frame& gallery = *NewGallery();
  auto& combo = Find<ComboBox>(gallery, "Size");
  const Panel& list = *combo.GetMenu();
  Click(combo);
  // The combo ends at 150 + 288 + 24 = 462 and the frame at 150 + 336 = 486, so a list below the
  // combo has 24 pixels before it crosses the frame's edge.
  EXPECT_GT(list.GetBounds().Bottom(), gallery.GetBounds().Bottom());
  PressKey(KeyCode::kEscape);

  // With the frame on the screen's lower edge the list has to open upwards. On a screen of height
  // H the combo's top is at H - 336 + 288 = H - 48, and the list must end one pixel above that, at
  // H - 49.
  gallery.SetPos(0, GetSurface()->GetScreenSize().tall - gallery.GetTall());
  Click(combo);
  EXPECT_EQ(list.GetBounds().Bottom() + 1, combo.LocalToScreen({}).y);
}

TEST_F(GalleryTest, NoWindowLacksAColourImageOrText) {
  for (const auto open :
       {NewGallery, NewWizard, NewSettings, NewMessage, NewQuery, NewProgress, NewPicker}) {
    Frame& window = *open();
    Settle();
    const std::string name(window.GetClassName());
    // A single entry shows both that the new window opened and that the one from the previous pass
    // is gone, which is why each pass settles after its close.
    EXPECT_THAT(ShownWindows(), ElementsAre(&window));
    SaveScreenshot(window, "toolkit-" + name);
    EXPECT_THAT(Automation().TakeMissingResources(), IsEmpty()) << name;
    window.Close();
    Settle();
  }
}

}  // namespace
}  // namespace test
