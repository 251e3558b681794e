#pragma once

#include <cstddef>
#include <cstdint>

// The records and codes of subscriptions and purchases. Money is in whole cents, and every text is
// terminated within its field.

struct EngineSubscriptionStats {
  uint32_t subscriptionCount = 0;
  uint32_t nameSize = 0;  // Holds any name with its terminator.
  uint32_t maxAppCount = 0;
};

enum class BillingType : int32_t { kFree = 0, kCreditCard = 1, kNotForSale = 2 };

// The caller supplies the two buffers; the engine fills them and the rest.
struct EngineSubscription {
  char* name = nullptr;
  uint32_t nameSize = 0;
  int32_t* appIds = nullptr;
  uint32_t appIdCapacity = 0;

  int32_t id = 0;
  int32_t appCount = 0;
  BillingType billingType = BillingType::kFree;
  int32_t price = 0;
  int32_t discountCount = 0;
  int32_t isPreorder = 0;
  int32_t requiresShipping = 0;
  int32_t domesticShippingCost = 0;
  int32_t internationalShippingCost = 0;
};

struct EngineSubscriptionDiscount {
  char name[256] = {};
  int32_t amount = 0;
  int32_t qualifierCount = 0;
};
static_assert(sizeof(EngineSubscriptionDiscount) == 264);

enum class CardType : int32_t {
  kNone = 0,
  kVisa = 1,
  kMasterCard = 2,
  kAmericanExpress = 3,
  kDiscover = 4,
  kDinersClub = 5,
  kJcb = 6,
};

// What a purchase by card is placed with.
struct EngineBillingInfo {
  int32_t version = 1;
  CardType cardType = CardType::kNone;
  char cardNumber[18] = {};
  char cardHolderName[101] = {};
  char expiryYear[5] = {};
  char expiryMonth[3] = {};
  char securityCode[6] = {};
  char address[129] = {};
  char address2[129] = {};
  char city[51] = {};
  char postCode[17] = {};
  char state[33] = {};
  char country[33] = {};
  char phoneNumber[21] = {};
  char emailAddress[101] = {};
  int32_t price = 0;  // After discounts.
  int32_t tax = 0;
  char shippingName[101] = {};
  char shippingAddress[129] = {};
  char shippingAddress2[129] = {};
  char shippingCity[51] = {};
  char shippingPostCode[17] = {};
  char shippingState[33] = {};
  char shippingCountry[33] = {};
  char shippingPhoneNumber[21] = {};
  int32_t shippingCost = 0;
};
static_assert(offsetof(EngineBillingInfo, price) == 656 && sizeof(EngineBillingInfo) == 1184);

enum class ReceiptStatus : int32_t {
  kSettled = 0,
  kNotFinal = 1,
  kPreordered = 2,
  kDeclined = 7,
  kCancelledByUser = 8,
  kCancelledByService = 9,
  kUseLimitReached = 10,
  kAlert = 11,
  kAccountOutOfDate = 12,
};

enum class PurchaseKind : int32_t { kDirect = 0, kSettlesPreorder = 2 };
enum class PaymentKind : int32_t { kNone = 0, kCreditCard = 5, kNeedsNoReceipt = 7 };

// The outcome of a purchase.
struct SubscriptionReceipt {
  ReceiptStatus status = ReceiptStatus::kSettled;
  PurchaseKind purchaseKind = PurchaseKind::kDirect;
  PaymentKind paymentKind = PaymentKind::kNone;
  char confirmationCode[24] = {};
  CardType cardType = CardType::kNone;
  char cardLastFourDigits[5] = {};
  char cardHolderName[101] = {};
  char billingAddress[258] = {};
  char billingCity[51] = {};
  char billingPostCode[17] = {};
  char billingState[33] = {};
  char billingCountry[33] = {};
  char cardApprovalCode[101] = {};
  char transactionDate[10] = {};
  char transactionTime[11] = {};
  uint32_t priceWithoutTax = 0;
  uint32_t tax = 0;
  uint32_t shipping = 0;
};
static_assert(offsetof(SubscriptionReceipt, priceWithoutTax) == 660 &&
              sizeof(SubscriptionReceipt) == 672);
