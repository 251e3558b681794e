#pragma once

#include <string>

#include "skarl2/controls/labels/Label.h"

namespace skarl2 {

// An underlined label that opens a web address when clicked, or on Enter if it has the focus.
class URLLabel : public Label {
 public:
  URLLabel(Panel* parent, std::string_view name, std::string_view textOrToken,
           std::string_view url = {});
  URLLabel(Panel* parent, std::string_view name, std::u16string_view text,
           std::string_view url = {});

  void SetURL(std::string_view url) { url_ = url; }

  // Label:
  const ClassMessageMap& GetMessageMap() const override;
  void ApplySettings(const KeyValues& settings) override;
  void GetSettings(KeyValues& settings) override;
  std::string GetDescription() const override;

 protected:
  // Label:
  void ApplySchemeSettings(IScheme& scheme) override;
  void Paint() override;
  void OnMousePressed(MouseCode code) override;
  void OnKeyCodeTyped(KeyCode code) override;

 private:
  std::string url_;
};

}  // namespace skarl2
