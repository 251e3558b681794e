#pragma once

#include <array>
#include <optional>
#include <string>
#include <vector>

#include "skarl2/controls/core/Commands.h"
#include "skarl2/controls/images/TextImage.h"
#include "skarl2/controls/layout/EditablePanel.h"

namespace skarl2 {

class Button;
class FrameButton;
class FrameSystemButton;
class GripPanel;
class Menu;

// A top-level window that draws its own title bar and edges. It starts hidden, and closing only
// hides it again unless it is told to delete itself.
class Frame : public EditablePanel {
 public:
  Frame(Panel* parent, std::string_view name, bool showInTaskbar = true);

  // The desktop's name for the window follows the title only with `setWindowTitle`.
  virtual void SetTitle(std::string_view textOrToken, bool setWindowTitle = true);
  virtual void SetTitle(std::u16string_view text, bool setWindowTitle = true);
  std::string GetTitle() const { return title_.GetText(); }

  // Shows the frame in front, restored and with the key focus.
  virtual void Activate();
  // Shows it minimised and flashing, unless it is on the screen already.
  virtual void ActivateMinimized();
  virtual bool IsMinimized() const;
  // Asks for attention until the frame gets the key focus.
  virtual void FlashWindow();
  virtual void FlashWindowStop();
  virtual void Close() { OnClose(); }
  virtual void SetDeleteSelfOnClose(bool deleteSelf) { deleteSelfOnClose_ = deleteSelf; }

  // Placement.
  virtual void MoveToCenterOfScreen();
  virtual void SetMoveable(bool moveable) { moveable_ = moveable; }
  virtual bool IsMoveable() const { return moveable_; }
  virtual void SetSizeable(bool sizeable);
  virtual bool IsSizeable() const { return sizeable_; }
  // The area inside the edges and below the title bar.
  virtual Rect GetClientArea() const;

  // The title bar.
  virtual void SetTitleBarVisible(bool visible);
  virtual void SetMenuButtonVisible(bool visible);
  virtual void SetMinimizeButtonVisible(bool visible);
  virtual void SetMaximizeButtonVisible(bool visible);
  virtual void SetMinimizeToSysTrayButtonVisible(bool visible);
  virtual void SetCloseButtonVisible(bool visible);
  void SetMenuButtonResponsive(bool responsive);
  virtual Menu* GetSysMenu();
  // The menu that it replaces is deleted.
  virtual void SetSysMenu(Menu* menu);

  // EditablePanel:
  const ClassMessageMap& GetMessageMap() const override;
  void LoadControlSettings(std::string_view resourceName, std::string_view pathId = {}) override;
  void OnCommand(std::string_view command) override;
  const ClassCommands& GetCommands() const override;
  static const Command<Frame> kCommands[];
  void ApplySettings(const KeyValues& settings) override;
  void GetSettings(KeyValues& settings) override;
  std::string GetDescription() const override;
  void ApplyUserConfigSettings(KeyValues& config) override;
  void GetUserConfigSettings(KeyValues& config) override;
  bool HasUserConfigSettings() const override { return true; }

 protected:
  // Where a frame goes while the user's configuration has no position for it. Nothing centres it.
  virtual std::optional<Rect> GetDefaultScreenPosition() { return std::nullopt; }
  // Centres the frame over a window, or without one on the screen, as far as the work area allows.
  void CenterOver(const Panel* window);
  // A new child with centred text, whose command comes to `OnCommand`.
  Button* AddDialogButton(std::string_view name, std::string_view token, std::string_view command);
  static void SetTabOrder(std::initializer_list<Panel*> controls);

  virtual void OnMinimize();
  virtual void OnMinimizeToSysTray() {}
  // The user asks to close the frame: its close button, Alt+F4 or a double click on its icon.
  virtual void OnCloseFrameButtonPressed();
  virtual void OnSetTitle(std::string_view textOrToken);
  virtual void OnFlashWindow();
  virtual void OnDialogVariables(const KeyValues& variables);

  // EditablePanel:
  void OnClose() override;
  void ApplySchemeSettings(IScheme& scheme) override;
  void PerformLayout() override;
  void PaintBackground() override;
  void OnMousePressed(MouseCode code) override;
  void OnKeyCodePressed(KeyCode code) override;
  void OnKeyCodeTyped(KeyCode code) override;
  void OnKeyTyped(char16_t character) override;
  void OnKeyCodeReleased(KeyCode) override {}
  void OnKeyFocusTicked() override {}

 private:
  friend class GripPanel;

  struct TitleColors {
    Color text;
    Color band;
  };

  void CreateDecoration(bool hasParent);
  std::array<FrameButton*, 4> GetTitleButtons() const;
  void SetTitleButtonVisible(FrameButton& button, bool visible);
  void LayOutTitleButtons();
  void SetFocusedLook(bool focused);
  void PaintTitleBar();
  void OnTitleChanged(std::u16string_view windowTitle, bool setWindowTitle);
  bool ContainsFocus() const;

  TextImage title_;
  TitleColors focusedColors_;
  TitleColors unfocusedColors_;
  // The decoration, owned by this panel.
  std::vector<GripPanel*> resizeGrips_;
  GripPanel* captionGrip_ = nullptr;
  FrameButton* minimizeButton_ = nullptr;
  FrameButton* maximizeButton_ = nullptr;
  FrameButton* minimizeToSysTrayButton_ = nullptr;
  FrameButton* closeButton_ = nullptr;
  FrameSystemButton* systemButton_ = nullptr;
  HandleTo<Menu> sysMenu_;
  bool sizeable_ = true;
  bool moveable_ = true;
  bool titleBarVisible_ = true;
  bool focusedLook_ = false;
  bool flashing_ = false;
  bool deleteSelfOnClose_ = false;
};

}  // namespace skarl2
