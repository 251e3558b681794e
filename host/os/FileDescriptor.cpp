#include "host/os/FileDescriptor.h"

#include <unistd.h>

namespace os {

FileDescriptor::~FileDescriptor() {
  if (*this) close(descriptor_);
}

}  // namespace os
