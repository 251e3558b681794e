#pragma once

#include <span>
#include <vector>

#include "Interfaces/runtime/Handles.h"

namespace skarl2 {

class Panel;

// Remembers a panel across frames, and answers null once the panel is gone.
class PanelHandle {
 public:
  PanelHandle() = default;
  explicit PanelHandle(const Panel* panel) { SetPanel(panel); }

  void SetPanel(const Panel* panel);
  void SetRuntimePanel(RuntimePanel panel);

  // Null also for a panel of another module.
  Panel* GetPanel() const;
  RuntimePanel GetRuntimePanel() const;

  explicit operator bool() const { return GetRuntimePanel() != kNoPanel; }
  bool operator==(const PanelHandle&) const = default;

 private:
  SerialHandle serial_ = SerialHandle::kNone;
};

// The panels of those handles that still have one.
std::vector<Panel*> LivingPanels(std::span<const PanelHandle> handles);

// A `PanelHandle` that knows the class of its panel: `if (box_) box_->Close();`.
template <typename PanelType>
class HandleTo {
 public:
  HandleTo() = default;
  HandleTo(PanelType* panel) : handle_(panel) {}

  PanelType* Get() const { return static_cast<PanelType*>(handle_.GetPanel()); }
  PanelType* operator->() const { return Get(); }
  explicit operator bool() const { return handle_.GetPanel() != nullptr; }

 private:
  PanelHandle handle_;
};

}  // namespace skarl2
