#pragma once

#include <string>
#include <string_view>

#include "TovekUI/shared/HtmlTemplate.h"

// The named pieces of HTML that the local pages are put together from, in the user's language.
// "Tovek/pages/parts_english.html" describes their form.
class PageParts {
 public:
  PageParts();

  // The values are escaped; `innerHtml` takes the place "%%inner%%" as it is.
  std::string Fill(std::string_view name, TemplateValues values = {},
                   std::string_view innerHtml = {}) const;

 private:
  std::string_view Find(std::string_view name) const;

  std::string source_;
  TemplateValues commonValues_;
};

// The address of an image that is named as for the scheme, or empty when there is no such file.
std::string FindImageAddress(std::string_view name);
