#pragma once
// Consent flags for advertising. Nothing in the game reads them yet.
#include <string>
#include <vector>

#include "services/SingletonBehaviour.h"

namespace TovrinSDK {

class GDPRControl : public SingletonBehaviour<GDPRControl> {
public:
    void Awake() override;
    void Start() override {}

    bool ShouldLoadAd() const { return shouldLoadAd; }
    bool GDPREnabled() const { return enableGDPR; }

    // Set by scene assembly.
    bool enableGDPR = true;
    bool testOnTestDevice = false;
    std::vector<std::string> testDeviceIDs;

private:
    bool shouldLoadAd = false;
};

}  // namespace TovrinSDK
