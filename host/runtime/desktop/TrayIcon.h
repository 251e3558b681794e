#pragma once

#include <memory>
#include <string>

#include <QImage>
#include <QTimer>

#include "Interfaces/runtime/Handles.h"

class QSystemTrayIcon;
class QWindow;

namespace skarl2::runtime {

class Desktop;
class InputQueue;
class Messenger;
class SchemeManager;

// The client's icon in the desktop's tray or, where there is no tray, in a small window of its own.
class TrayIcon {
 public:
  TrayIcon(Desktop& desktop, InputQueue& input, Messenger& messenger, SchemeManager& schemes);
  ~TrayIcon();

  void Set(const QImage& icon, RuntimePanel receiver, std::string_view tooltip);
  const std::string& GetTooltip() const { return tooltip_; }
  // Posts "NotifyIconMsg" to the receiver.
  void Report(std::string_view event);

 private:
  class StandIn;

  // Puts the icon where it belongs now that a tray may have come or gone.
  void Place();
  void MakeTrayItem();

  Desktop& desktop_;
  InputQueue& input_;
  Messenger& messenger_;
  SchemeManager& schemes_;
  QImage icon_;
  RuntimePanel receiver_ = kNoPanel;
  std::string tooltip_;
  bool placed_ = false;
  std::unique_ptr<QSystemTrayIcon> trayItem_;
  std::unique_ptr<StandIn> standIn_;
  QTimer trayWatch_;
};

}  // namespace skarl2::runtime
