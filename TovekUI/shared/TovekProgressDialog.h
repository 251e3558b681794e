#pragma once

#include "skarl2/controls/windows/Frame.h"

// Says that the client is waiting for the service. It deletes itself when it closes.
class CTovekProgressDialog : public skarl2::Frame {
 public:
  CTovekProgressDialog(skarl2::Panel* parent, std::string_view name, std::string_view title,
                       std::string_view text);
};
