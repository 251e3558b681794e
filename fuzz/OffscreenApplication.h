#pragma once

#include <cstdlib>

#include <QGuiApplication>

// Qt's application for a program that draws pages, made once, with no screen.
inline void StartOffscreenApplication() {
  [[maybe_unused]] static QGuiApplication* application = [] {
    setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    return new QGuiApplication(argc, argv);
  }();
}
