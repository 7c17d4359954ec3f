#pragma once

#include "core/CreateInstance.h"
#include "platform/routine/Routine.h"

// Finds out whether the player is in Vietnam (Config::__IS_IP_VN__) from the IP-country
// service named by the remote configuration. The answer's country code is kept in the
// preference "countryCode", so the service is asked at most once per installation.
class IpManager : public CreateInstance<IpManager> {
  public:
    // The lookup; the configuration routine starts it on the hub.
    platform::Routine GetCountryCode();
    // The device reports some network reachability.
    bool IsNetworkAvailable() const;

  private:
    friend class CreateInstance<IpManager>;
    IpManager() = default;
};
