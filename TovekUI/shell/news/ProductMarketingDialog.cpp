#include "TovekUI/shell/news/ProductMarketingDialog.h"

#include <algorithm>

#include "TovekUI/shared/RegistryValue.h"
#include "TovekUI/shared/WebAddress.h"
#include "TovekUI/shared/pages/ServicePage.h"
#include "skarl2/controls/buttons/Button.h"

using namespace skarl2;

namespace {

constexpr Size kMinimumSize = {620, 440};

}  // namespace

CProductMarketingDialog::CProductMarketingDialog(Panel* parent, std::string_view name)
    : Frame(parent, name),
      view_(new ServicePage(this, "HTMLSellPage")),
      nextButton_(new Button(this, "NextButton", "#skarl_close")),
      prevButton_(new Button(this, "PrevButton", "#skarl_back")) {
  SetTitle("#Tovek_UpdateNews_Title");
  SetMinimumSize(kMinimumSize.wide, kMinimumSize.tall);
  SetDeleteSelfOnClose(true);
  nextButton_->SetCommand(MakeKeyValues("NextPage"));
  prevButton_->SetCommand(MakeKeyValues("PrevPage"));
  LoadControlSettingsAndUserConfig("tovek/cached/UpdateNewsDialog.res");
  MoveToCenterOfScreen();
}

const ClassMessageMap& CProductMarketingDialog::GetMessageMap() const {
  static const ClassMessageMap& map =
      DefineMessageMap("CProductMarketingDialog", Frame::GetMessageMap(),
                       {
                           {"NextPage", &CProductMarketingDialog::OnNextPage},
                           {"PrevPage", &CProductMarketingDialog::OnPrevPage},
                       });
  return map;
}

int CProductMarketingDialog::AddPage(int id, std::string_view address) {
  const auto index = std::ranges::find(pages_, id, &Page::id) - pages_.begin();
  if (index == std::ssize(pages_)) {
    pages_.push_back({id, std::string(address)});
    if (index == 0) ShowPage(0);
    InvalidateLayout();
  }
  return static_cast<int>(index);
}

void CProductMarketingDialog::Clear() {
  pages_.clear();
  currentPage_ = 0;
}

void CProductMarketingDialog::PerformLayout() {
  Frame::PerformLayout();
  nextButton_->SetText(HasLaterPage() ? "#skarl_next" : "#skarl_close");
  prevButton_->SetVisible(currentPage_ > 0);
}

void CProductMarketingDialog::OnNextPage() {
  if (!HasLaterPage()) return Close();
  ShowPage(currentPage_ + 1);
}

void CProductMarketingDialog::OnPrevPage() {
  if (currentPage_ == 0) return;
  ShowPage(currentPage_ - 1);
  if (currentPage_ == 0) nextButton_->RequestFocus();  // Back is about to go.
}

void CProductMarketingDialog::ShowPage(std::size_t index) {
  currentPage_ = index;
  view_->OpenURL(pages_[index].address + "?l=" + PercentEncode(GetLanguage()));
  InvalidateLayout();
}
