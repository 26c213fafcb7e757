#pragma once
// The advertising facade. No advertising network is attached: showing a banner or an
// interstitial does nothing, and a rewarded video answers "no reward" at once.
#include <functional>

#include "services/PersistentSingletonBehaviour.h"

namespace TovrinSDK {

class AdsManager : public PersistentSingletonBehaviour<AdsManager> {
public:
    void Update() override;

    bool AdEnabled() const { return enableAds; }
    void ShowBanner() {}
    void HideBanner() {}
    // Returns at once; the caller never waits for an advert.
    void ShowInterstitial() {}
    bool IsRewardedAdAvailable() const { return false; }
    // Calls OnComplete(false) before returning; nothing happens without a callback.
    void ShowRewardedVideo(const std::function<void(bool)>& OnComplete);

    // Set by scene assembly.
    bool enableAds = false;

    float elapsedInterstitialTimer() const { return _elapsedInterstitialTimer; }

private:
    static constexpr float _interstitialTimeGap = 25.0f;

    float _elapsedInterstitialTimer = _interstitialTimeGap;
};

}  // namespace TovrinSDK
