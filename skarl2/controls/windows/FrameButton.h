#pragma once

#include "skarl2/controls/buttons/Button.h"

namespace skarl2 {

// A button of a title bar: one glyph, which never takes the key focus.
class FrameButton : public Button {
 public:
  FrameButton(Panel* parent, std::string_view glyph);

  // The button looks disabled while its frame lacks the focus, but still works.
  virtual void SetDisabledLook(bool disabledLook);
  void SetScale(float scale);

 private:
  struct Look {
    Color fg;
    Color bg;
    IBorder* border = nullptr;
  };

  // Button:
  IBorder* GetBorder(bool depressed, bool armed, bool selected, bool keyFocus) override;
  void ApplySchemeSettings(IScheme& scheme) override;
  void PerformLayout() override;
  void OnMousePressed(MouseCode code) override;

  Look normal_;
  Look disabled_;
  Color armedBgColor_;  // Clear in a scheme whose title buttons do not light up.
  IBorder* pressedBorder_ = nullptr;
  bool disabledLook_ = true;
};

}  // namespace skarl2
