#include "Interfaces/Text.h"
#include "skarl2/controls/core/Panel.h"
#include "skarl2/controls/factory/ControlFactory.h"
#include "tests/support/toolkit/ToolkitTest.h"

namespace skarl2 {
namespace {

using namespace test;

// A value of each kind that a control's description names. Neighbouring flags differ, so that a
// flag saved under another's key shows.
void SetDescribedValue(KeyValues& settings, std::string_view kind, std::string_view name,
                       int index) {
  if (kind == "string") return settings.SetString(name, "t" + std::to_string(index));
  if (kind == "alignment") return settings.SetString(name, "east");
  if (kind == "bool") return settings.SetInt(name, index % 2);
  settings.SetInt(name, 1);
}

// Every setting that the layout editor offers, with a value.
void FillDescribedSettings(const Panel& control, KeyValues& settings) {
  const std::string description = control.GetDescription();
  int index = 0;
  for (std::string_view field : text::Split(description, ',')) {
    field = text::Trim(field);
    const size_t space = field.find(' ');
    SetDescribedValue(settings, field.substr(0, space), field.substr(space + 1), index++);
  }
}

// The settings that a control may save otherwise than it read them: one text colour of three, a
// default that only some buttons may be, a progress written as a fraction, and the box that sizes
// and shows itself.
bool MaySaveOtherwise(std::string_view className, std::string_view key) {
  if (key == "dulltext" || key == "brighttext" || key == "default" || key == "progress") {
    return true;
  }
  const bool sizesItself = className == "MessageBox" || className == "ProgressBar";
  return sizesItself && (key == "wide" || key == "tall" || key == "visible");
}

std::string Saved(Panel& control) {
  KeyValues settings("control");
  control.GetSettings(settings);
  return settings.SaveToText();
}

using ControlSettingsTest = ToolkitTest;

// A control saves each setting as it read it, and a new control of its class loads that and saves
// it again unchanged, so that the layout editor never alters a file it only opened and saved.
TEST_F(ControlSettingsTest, EveryControlOfTheFactoryKeepsItsSettingsThroughSaveAndLoad) {
  for (std::string_view className : GetControlClassNames()) {
    SCOPED_TRACE(className);
    std::unique_ptr<Panel> first = CreateControl(className);
    ASSERT_TRUE(first);
    first->SetParent(&Window());
    KeyValues described("control");
    FillDescribedSettings(*first, described);
    first->ApplySettings(described);
    const std::string saved = Saved(*first);
    KeyValues written("control");
    written.LoadFromText(saved);
    for (const KeyValues& key : described.SubKeys()) {
      const KeyValues* back = written.FindKey(key.GetName());
      if (!back || MaySaveOtherwise(className, key.GetName())) continue;
      EXPECT_EQ(back->PeekString(), key.PeekString()) << key.GetName();
    }

    std::unique_ptr<Panel> second = CreateControl(className);
    second->SetParent(&Window());
    KeyValues loaded("control");
    loaded.LoadFromText(saved);
    second->ApplySettings(loaded);
    EXPECT_EQ(Saved(*second), saved);
  }
}

}  // namespace
}  // namespace skarl2
