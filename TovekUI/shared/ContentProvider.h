#pragma once

// The game that is being prepared, whose sponsor the banners show.
class CContentProvider {
 public:
  // A negative id clears it.
  void SetProviderId(int appId) { appId_ = appId; }
  void Clear() { appId_ = kNone; }
  bool IsSet() const { return appId_ >= 0; }
  int GetProviderId() const { return IsSet() ? appId_ : 0; }

 private:
  static constexpr int kNone = -1;

  int appId_ = kNone;
};

inline CContentProvider& GetContentProvider() {
  static CContentProvider provider;
  return provider;
}
