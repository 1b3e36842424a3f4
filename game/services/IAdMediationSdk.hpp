#pragma once
// The seam to the advertising-mediation SDK: the few calls the game makes and the callbacks it
// registers for rewarded advertisements. A phone build implements it over the vendor's SDK; the
// desktop build uses SimulatedAdMediationSdk. Callbacks arrive on the main thread.
#include <functional>
#include <string>

namespace atelier {
// The rewarded-advertisement callbacks, one per event the SDK reports. Error codes are the SDK's.
struct AdMediationListener {
    std::function<void()> onLoaded;
    std::function<void(int errorCode)> onLoadFailed;
    std::function<void()> onDisplayed;
    std::function<void()> onClicked;
    std::function<void()> onReceivedReward;
    std::function<void()> onHidden;
    std::function<void(int errorCode)> onDisplayFailed;
};

class IAdMediationSdk {
public:
    virtual ~IAdMediationSdk() = default;

    // Calls back once the SDK reports itself initialised; at once when it already has.
    virtual void WhenInitialized(std::function<void()> onReady) = 0;
    // Replaces the rewarded callbacks (an empty listener silences them).
    virtual void SetRewardedListener(AdMediationListener listener) = 0;
    virtual void LoadRewardedAd(const std::string& adUnitId) = 0;
    virtual bool IsRewardedAdReady(const std::string& adUnitId) const = 0;
    virtual void ShowRewardedAd(const std::string& adUnitId) = 0;

    // The publisher kit's consent flow: whether it applies to this user, and the dialog itself,
    // which reports the player's choice once.
    virtual bool ConsentDialogApplies() const = 0;
    virtual void ShowConsentDialog(std::function<void(bool granted)> onChoice) = 0;
};
} // namespace atelier
