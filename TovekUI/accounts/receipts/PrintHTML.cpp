#include "TovekUI/accounts/receipts/PrintHTML.h"

#include "Interfaces/Text.h"
#include "TovekUI/shared/Boxes.h"
#include "TovekUI/shared/HtmlTemplate.h"

namespace {

constexpr char kPageName[] = "PrintedPage";
constexpr float kFinishDelaySeconds = 3;

}  // namespace

void CSubHTML::OnFinishURL() {
  HTML::OnFinishURL();
  PostMessage(GetParent(), skarl2::MakeKeyValues("OnFinishURL"), kFinishDelaySeconds);
}

CPrintHTML::CPrintHTML(skarl2::Panel* parent)
    : MessageBox("#tovek_pleasewait", "#tovek_printing", parent),
      page_(new CSubHTML(this, kPageName)) {
  page_->SetVisible(false);
  SetOKButtonVisible(false);
  SetCloseButtonMode(/*showCloseButton=*/true);
}

const skarl2::ClassMessageMap& CPrintHTML::GetMessageMap() const {
  static const skarl2::ClassMessageMap& map = skarl2::DefineMessageMap(
      "CPrintHTML", MessageBox::GetMessageMap(), {{"OnFinishURL", &CPrintHTML::OnFinishURL}});
  return map;
}

void CPrintHTML::ShowTemplate(std::string_view templatePath, const skarl2::KeyValues& values) {
  DoModal();
  page_->SetVisible(true);
  TemplateValues places;
  for (const skarl2::KeyValues& value : values.SubKeys())
    places[text::ToLower(value.GetName())] = value.GetString();
  const std::optional<std::string> address = WriteTemporaryPage(templatePath, places);
  if (!address) {
    Panel* parent = GetParent();
    Close();
    return ShowBox("#TovekUI_PrintPageNotWritten_Title", "#TovekUI_PrintPageNotWritten_Info",
                   parent);
  }
  page_->OpenURL(*address, /*force=*/true);
}

void CPrintHTML::OnFinishURL() {
  if (Panel* parent = GetParent(); parent && page_ && page_->GetParent() == this) {
    if (Panel* earlier = parent->FindChildByName(kPageName)) earlier->MarkForDeletion();
    page_->SetParent(parent);
    MovePageOutOfSight();
  }
  Close();
}

void CPrintHTML::PerformLayout() {
  MessageBox::PerformLayout();
  MovePageOutOfSight();
}

void CPrintHTML::MovePageOutOfSight() {
  if (page_) page_->SetPos(GetBounds().Right() + 1, GetBounds().Bottom() + 1);
}
