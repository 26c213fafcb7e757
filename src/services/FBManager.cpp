/*
 * Waking and resuming share one routine, which activates an SDK that is already initialised and
 * otherwise initialises it with activation as the callback.
 */
#include "services/FBManager.h"

#include "platform/core/GameObject.h"
#include "platform/device/SocialClient.h"

namespace TovrinSDK {

void FBManager::Awake() {
    if (!instance) {
        instance.Reset(this);
        mt::GameObject::DontDestroyOnLoad(&gameObject());
    } else {
        mt::GameObject::Destroy(&gameObject());
    }
    ActivateOrInitialise();
}

void FBManager::OnApplicationPause(bool pauseStatus) {
    // False means the app has come back; going into pause does nothing.
    if (!pauseStatus) ActivateOrInitialise();
}

void FBManager::ActivateOrInitialise() {
    if (!socialSdkEnabled) return;
    if (mt::SocialClient::IsInitialised()) {
        mt::SocialClient::ActivateApp();
        return;
    }
    mt::SocialClient::Initialise([] { mt::SocialClient::ActivateApp(); });
}

}  // namespace TovrinSDK
