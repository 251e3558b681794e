#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "skarl2/controls/core/Panel.h"

namespace skarl2 {

// Shows a sequence of images in turn, ten a second.
class AnimatingImagePanel : public Panel {
 public:
  AnimatingImagePanel(Panel* parent, std::string_view name) : Panel(parent, name) {}

  // The panel takes the size of the image, which stays its owner's.
  void AddImage(IImage* image);
  // Replaces the frames by the scheme images "<baseName>1", "<baseName>2" and so on.
  void LoadAnimation(std::string_view baseName, int frameCount);
  void StartAnimation();
  void StopAnimation() { animating_ = false; }
  void ResetAnimation(int frame = 0);

  // Panel:
  const ClassMessageMap& GetMessageMap() const override;
  void ApplySettings(const KeyValues& settings) override;
  void GetSettings(KeyValues& settings) override;
  std::string GetDescription() const override;

 protected:
  // Panel:
  void OnTick() override;
  void PerformLayout() override { Repaint(); }
  void PaintBackground() override;

 private:
  bool IsFrame(int index) const { return index >= 0 && index < std::ssize(frames_); }

  std::vector<IImage*> frames_;
  std::string baseName_;
  std::int64_t nextFrameMillis_ = 0;
  int currentFrame_ = 0;
  bool animating_ = false;
};

}  // namespace skarl2
