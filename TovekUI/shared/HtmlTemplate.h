#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

// Pages to print, made from a template whose places are written "%%name%%", in the name's own case.

using TemplateValues = std::map<std::string, std::string, std::less<>>;

enum class FillPlaces { kAll, kFirstOfEachName };

std::string EscapeHtml(std::string_view plain);

// Values are escaped and never searched for places. A place without a value stays as it is.
std::string FillHtmlTemplate(std::string_view page, const TemplateValues& values,
                             FillPlaces places = FillPlaces::kAll);

// Fills a template file into the temporary page, which only the user can read, and answers that
// page's address. Nothing when either file fails.
std::optional<std::string> WriteTemporaryPage(std::string_view templatePath,
                                              const TemplateValues& values,
                                              FillPlaces places = FillPlaces::kAll);
void RemoveTemporaryPage();
