#pragma once

#include <vector>

#include "Interfaces/runtime/IImage.h"

namespace skarl2 {

// Draws nothing and takes no room.
class BlankImage : public IImage {
 public:
  // IImage:
  void Paint() override {}
  void SetPos(int, int) override {}
  Size GetContentSize() override { return {}; }
  Size GetSize() const override { return {}; }
  void SetSize(int, int) override {}
  void SetColor(Color) override {}
};

// The numbered icons of a list or a tree. Index 0 is a blank image and stands for no icon.
class ImageList {
 public:
  // With `deleteImages` the list owns its images from index 1 on, so none may be a scheme's.
  explicit ImageList(bool deleteImages = false) : deleteImages_(deleteImages) {}
  ImageList(const ImageList&) = delete;
  ImageList& operator=(const ImageList&) = delete;
  ~ImageList();

  int AddImage(IImage* image);
  // Grows the list with nulls as needed. The image that was there is not deleted.
  void SetImageAtIndex(int index, IImage* image);
  // Null for an index outside the list.
  IImage* GetImage(int index) const { return IsValidIndex(index) ? images_[index] : nullptr; }
  int GetImageCount() const { return static_cast<int>(images_.size()); }
  bool IsValidIndex(int index) const { return index >= 0 && index < GetImageCount(); }

 private:
  BlankImage blank_;
  std::vector<IImage*> images_ = {&blank_};
  bool deleteImages_;
};

}  // namespace skarl2
