#pragma once

namespace skarl2 {
class ComboBox;
class Panel;
}  // namespace skarl2

// Gives the page a "SecretQuestionCombo" that lists every question, beginning at a random one,
// which it shows. Call it before the page loads its layout.
skarl2::ComboBox* CreateSecretQuestionCombo(skarl2::Panel& page);
