/*
 * Looks up a game's name by its app id and readies names for controls; GetGameLabel and
 * LocalizeWithName both pass the name through AsLabelText before it is shown.
 */
#include "TovekUI/document/GameNames.h"

#include "Interfaces/Text.h"
#include "TovekUI/document/TovekDoc.h"
#include "skarl2/controls/core/Toolkit.h"
#include "skarl2/controls/labels/LabelText.h"

std::string GetGameName(int appId) {
  const CGameInfo* game = GetTovekDoc().FindGame(appId);
  return game ? game->GetName().str() : "";
}

std::string GetGameLabel(int appId) {
  return skarl2::AsLabelText(GetGameName(appId));
}

std::u16string LocalizeWithName(std::string_view token, std::string_view name) {
  return skarl2::Localize(token, {text::ToWide(skarl2::AsLabelText(name))});
}
