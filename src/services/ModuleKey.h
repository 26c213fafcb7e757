#pragma once
// Access key of the services module: only the module's own classes can make one, so an
// accessor that asks for it can be called from inside the module only. The two internal
// singletons' Instance take it; that is what keeps them module-only.
namespace TovrinSDK {

class AdsManager;
class FBManager;
class GDPRControl;
class SDKAnalyticsControl;

class ModuleKey {
private:
    ModuleKey() = default;
    friend class AdsManager;
    friend class FBManager;
    friend class GDPRControl;
    friend class SDKAnalyticsControl;
};

}  // namespace TovrinSDK
