/*
 * Keeps image pointers by index; deletion starts at 1 because slot 0 starts out as the list's own
 * member, and deleting a null gap does nothing.
 */
#include "skarl2/controls/images/ImageList.h"

namespace skarl2 {

ImageList::~ImageList() {
  if (!deleteImages_) return;
  for (int index = 1; index < GetImageCount(); ++index) {
    delete images_[index];
  }
}

int ImageList::AddImage(IImage* image) {
  images_.push_back(image);
  return GetImageCount() - 1;
}

void ImageList::SetImageAtIndex(int index, IImage* image) {
  if (index < 0) return;
  if (index >= GetImageCount()) images_.resize(index + 1);
  images_[index] = image;
}

}  // namespace skarl2
