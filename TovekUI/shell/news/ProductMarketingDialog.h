#pragma once

#include <cstddef>
#include <string>
#include <string_view>
#include <vector>

#include "skarl2/controls/windows/Frame.h"

class ServicePage;

// Shows pages of news one after another. It deletes itself when it closes.
class CProductMarketingDialog : public skarl2::Frame {
 public:
  CProductMarketingDialog(skarl2::Panel* parent, std::string_view name);

  // Answers the page's place. An id that is listed already keeps its page.
  int AddPage(int id, std::string_view address);
  void Clear();

  // skarl2::Frame:
  const skarl2::ClassMessageMap& GetMessageMap() const override;

 protected:
  // skarl2::Frame:
  void PerformLayout() override;

 private:
  struct Page {
    int id = 0;
    std::string address;
  };

  bool HasLaterPage() const { return currentPage_ + 1 < pages_.size(); }
  void OnNextPage();
  void OnPrevPage();
  void ShowPage(std::size_t index);

  std::vector<Page> pages_;
  std::size_t currentPage_ = 0;

  // Owned by this panel.
  ServicePage* view_;
  skarl2::Button* nextButton_;
  skarl2::Button* prevButton_;
};
