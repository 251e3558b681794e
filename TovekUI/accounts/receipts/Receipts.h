#pragma once

#include <string_view>

struct SubscriptionReceipt;

namespace skarl2 {
class EditablePanel;
class KeyValues;
class Panel;
}  // namespace skarl2

// The pages that tell the outcome of a purchase. Both the wizard and the receipt dialog show them.
namespace receipt_layout {

inline constexpr std::string_view kSuccess = "tovek/cached/Receipt_CC_Success.res";
inline constexpr std::string_view kSuccessWithShipping =
    "tovek/cached/Receipt_CC_Success_WithShipping.res";
inline constexpr std::string_view kSuccessFromPreorder =
    "tovek/cached/Receipt_CC_Success_FromPreorder.res";
inline constexpr std::string_view kPreorder = "tovek/cached/Receipt_CC_Preorder.res";
inline constexpr std::string_view kDeclined = "tovek/cached/Receipt_CC_Declined.res";
inline constexpr std::string_view kDeniedFromPreorder =
    "tovek/cached/Receipt_CC_Denied_FromPreorder.res";
inline constexpr std::string_view kPreorderCancelled = "tovek/cached/Receipt_PreorderCancelled.res";
inline constexpr std::string_view kUseLimit = "tovek/cached/Receipt_CC_UseLimit.res";
inline constexpr std::string_view kAlert = "tovek/cached/Receipt_CC_Alert.res";
inline constexpr std::string_view kServerFailure = "tovek/cached/Receipt_Server_Failure.res";

// For an account that holds the subscription although no receipt has come.
inline constexpr std::string_view kTimeout = "tovek/cached/Receipt_Server_Timeout.res";
inline constexpr std::string_view kTimeoutBFS = "tovek/cached/Receipt_Server_Timeout_BFS.res";

}  // namespace receipt_layout

// Offers the layout of every kind of receipt in the page's layout editor.
void RegisterReceiptLayouts(skarl2::EditablePanel& page);

// Adds the texts of the receipt that the document keeps, under the names that the layouts and the
// printed pages use. Without a receipt it adds nothing.
void FillReceiptValues(int subscriptionId, skarl2::KeyValues& values);

// Fills the page with the layout of a receipt, and with those texts as its dialog variables.
void LoadReceiptPage(skarl2::EditablePanel& page, int subscriptionId, std::string_view layout);

// Tells the engine that the user has seen the receipt, so that it is not delivered again.
void AcknowledgeReceipt(int subscriptionId);

// The page of a receipt's outcome; empty for a receipt that has no page.
std::string_view GetReceiptLayout(int subscriptionId, const SubscriptionReceipt& receipt);

// Prints the receipt that the document keeps. Without one it does nothing.
void PrintReceipt(int subscriptionId, skarl2::Panel* parent);
