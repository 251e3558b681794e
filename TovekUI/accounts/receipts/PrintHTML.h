#pragma once

#include "skarl2/controls/html/HTML.h"
#include "skarl2/controls/windows/MessageBox.h"

// A page that tells its parent, a little after it has loaded, with "OnFinishURL".
class CSubHTML : public skarl2::HTML {
 public:
  using HTML::HTML;

  // skarl2::HTML:
  void OnFinishURL() override;
};

// Asks the user to wait while a page, which prints itself, loads out of sight. The page then passes
// to the box's parent, so that printing can go on after the box has closed.
class CPrintHTML : public skarl2::MessageBox {
 public:
  explicit CPrintHTML(skarl2::Panel* parent);

  // Each value replaces its name in lower case, as "%%name%%". When the page cannot be made, a box
  // that says so takes this one's place.
  void ShowTemplate(std::string_view templatePath, const skarl2::KeyValues& values);

  // skarl2::MessageBox:
  const skarl2::ClassMessageMap& GetMessageMap() const override;

 private:
  // skarl2::MessageBox:
  void PerformLayout() override;

  void OnFinishURL();
  void MovePageOutOfSight();

  skarl2::HandleTo<CSubHTML> page_;
};
