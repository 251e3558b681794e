/*
 * Declares the one object through which lower parts of the runtime reach higher ones, without
 * including their headers. It implements several narrow interfaces, and each part is given the
 * same object under the ones it needs. It is built before the other parts, which take references
 * to it in their constructors.
 */
#pragma once

#include "host/runtime/core/Messenger.h"
#include "host/runtime/core/Skarl.h"
#include "host/runtime/core/TreeWatcher.h"
#include "host/runtime/desktop/DesktopSurroundings.h"
#include "host/runtime/input/InputQueue.h"
#include "host/runtime/schemes/SchemeParts.h"
#include "host/runtime/system/Clipboard.h"

namespace skarl2::runtime {

// Declared only, since Runtime holds its links by value.
struct Runtime;

// Carries what a part of the runtime tells, or asks of, the parts that rest on it.
class RuntimeLinks final : public TreeWatcher,
                           public SchemeSurroundings,
                           public Clipboard,
                           public DesktopSurroundings,
                           public InputQueue,
                           public InputSurroundings,
                           public Messenger,
                           public FrameSurroundings {
 public:
  // Only the reference may be kept here: the other parts of the runtime do not exist yet.
  explicit RuntimeLinks(Runtime& runtime) : runtime_(runtime) {}

 private:
  // TreeWatcher:
  void OnChange(RuntimePanel panel) override;
  // The overrides are private, so that a part can call only what the interface it was given
  // offers.
  void OnShown(RuntimePanel panel) override;
  void OnPopupFreed(RuntimePanel popup) override;
  bool IsOutsidePaint(RuntimePanel panel) const override;
  void OnPainted(RuntimePanel panel) override;

  // SchemeSurroundings:
  Size GetScreenSize() const override;
  Size GetProportionalBase() const override;
  void OnSchemesReloaded() override;

  // Clipboard:
  void SetClipboard(std::u16string_view text) override;
  std::u16string GetClipboard() const override;

  // DesktopSurroundings:
  RuntimePanel GetRoot() const override;

  // InputQueue:
  void Queue(InputEvent event) override;
  // Although asked through the queue's interface, this and the modal panel are answered by the
  // input itself.
  bool IsReachable(RuntimePanel panel) const override;
  RuntimePanel GetAppModalPanel() const override;

  // InputSurroundings:
  void SetCursor(CursorCode cursor) override;

  // Messenger:
  void Send(RuntimePanel target, KeyValuesPtr message, RuntimePanel sender) override;
  void PostMessage(RuntimePanel target, KeyValuesPtr message, RuntimePanel sender,
                   float delaySeconds) override;
  void DeliverMessages() override;
  void NoteActivity() override;

  // FrameSurroundings:
  void UpdateBrowsers() override;
  // Destroys the whole runtime, this object included; it must be the caller's last act on any
  // part.
  void ResetRuntime() override;

  // Not owned, and never null. A link called while the runtime is still being built may reach a
  // part that does not exist yet.
  Runtime& runtime_;
};

}  // namespace skarl2::runtime
