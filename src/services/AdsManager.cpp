#include "services/AdsManager.h"

#include "platform/core/Time.h"

namespace TovrinSDK {

void AdsManager::Update() {
    // Counts time towards the next allowed interstitial; it starts at the gap, so it stays there.
    if (enableAds && _elapsedInterstitialTimer < _interstitialTimeGap) _elapsedInterstitialTimer += mt::Time::deltaTime();
}

void AdsManager::ShowRewardedVideo(const std::function<void(bool)>& OnComplete) {
    if (OnComplete) OnComplete(false);
}

}  // namespace TovrinSDK
