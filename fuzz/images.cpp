// Pictures, as the scheme's images and the icons read them: measured, drawn at the size given and
// tinted, and made into an icon. The first two bytes give the size to draw at.

#include <cstdlib>

#include <QImage>

#include "host/runtime/Runtime.h"
#include "host/runtime/drawing/Canvas.h"
#include "host/runtime/schemes/Bitmap.h"

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
  using skarl2::runtime::Runtime;
  static Runtime& runtime = []() -> Runtime& {
    setenv("QT_QPA_PLATFORM", "offscreen", /*overwrite=*/0);
    Runtime& made = Runtime::Get();
    made.desktop.Connect();
    return made;
  }();
  constexpr std::size_t kSizeBytes = 2;
  if (size < kSizeBytes) return 0;
  const int wide = data[0];
  const int tall = data[1];
  skarl2::runtime::Bitmap image(runtime.canvas,
                                QByteArray(reinterpret_cast<const char*>(data) + kSizeBytes,
                                           static_cast<qsizetype>(size - kSizeBytes)));
  const skarl2::Size content = image.GetContentSize();
  if (content.wide < 0 || content.tall < 0) std::abort();

  constexpr skarl2::Rect kArea = {0, 0, 256, 256};
  QImage target(kArea.wide, kArea.tall, QImage::Format_RGB32);
  runtime.canvas.Begin(target, {0, 0, 0, 255}, kArea);
  runtime.canvas.Push({.panel = skarl2::RuntimePanel{1}, .origin = {}, .clip = kArea});
  image.Paint();  // At the content's size.
  image.SetSize(wide, tall);
  image.SetPos(wide / 2 - tall, tall / 2 - wide);
  image.Paint();
  image.SetColor({200, 100, 50, 128});
  image.Paint();
  runtime.canvas.Pop();
  runtime.canvas.End();
  (void)image.RenderIcon();
  return 0;
}
