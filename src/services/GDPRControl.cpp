/*
 * Registers the waking copy as the instance, then clears its ad-loading flag.
 */
#include "services/GDPRControl.h"

namespace TovrinSDK {

void GDPRControl::Awake() {
    SingletonBehaviour<GDPRControl>::Awake();
    shouldLoadAd = false;
}

}  // namespace TovrinSDK
