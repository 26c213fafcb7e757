#pragma once
// Connects the app to the social SDK: initialises it once and reports an app activation at
// start and on every resume. The first copy stays across scene loads; later copies go at the
// end of the frame they were made in, after doing their social step once.
#include "platform/core/Component.h"
#include "platform/core/Ref.h"

namespace TovrinSDK {

class FBManager : public mt::Component {
public:
    void Awake() override;
    void OnApplicationPause(bool pauseStatus) override;

    // Set by scene assembly.
    bool socialSdkEnabled = false;

private:
    void ActivateOrInitialise();

    inline static mt::Ref<FBManager> instance;
};

}  // namespace TovrinSDK
