#pragma once

#include <string>
#include <string_view>

#include "skarl2/controls/data/KeyValues.h"

// Runs the hardware probes. Each result goes into the survey's data, from which the report is made,
// and into a text that shows the user what would be sent.
class SurveySummary {
 public:
  explicit SurveySummary(skarl2::KeyValues& data) : data_(data) {}

  // A processor speed that the data holds already is not measured again.
  std::u16string Collect();

  // The report has room for these two, but nothing measures them, so `Collect` leaves them out.
  void AddAGPRow();
  void AddBusSpeedRow();

 private:
  void AddProcessorRows();
  void AddNetworkRows();
  void AddSystemRows();
  void AddVideoRows();
  void AddMemoryRows();
  void AddOtherRows();

  void AddAdapterRows();
  void AddRendererRow();
  void AddLanguageRow();

  // A label is the end of a token's name. The last three store the value under the key.
  void AddRow(std::string_view label, std::u16string_view value);
  void AddText(std::string_view label, std::string_view key, std::string_view value);
  void AddNumber(std::string_view label, std::string_view key, int value);
  void AddFlag(std::string_view label, std::string_view key, bool supported);

  skarl2::KeyValues& data_;
  std::u16string text_;
};
