#pragma once

#include "skarl2/controls/sheets/PropertyDialog.h"

// The settings window. Closing only hides it, and each activation loads its pages anew.
class CDialogSettings : public skarl2::PropertyDialog {
 public:
  CDialogSettings();

  // skarl2::PropertyDialog:
  void Activate() override;

  // For a page whose changes did not all reach the registry. Once every page has applied its
  // changes, the window shows again as the user left it, under a box that says so.
  static void NoteUnsavedChanges(const skarl2::Panel& page);

 private:
  // skarl2::PropertyDialog:
  const skarl2::ClassMessageMap& GetMessageMap() const override;
  void ApplyChanges() override;

  void OnChangesApplied();

  skarl2::Panel* connectionPage_ = nullptr;  // Owned by the sheet.
  bool hasUnsavedChanges_ = false;
};
