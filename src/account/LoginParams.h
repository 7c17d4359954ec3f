#pragma once

#include <optional>
#include <string>

#include "platform/net/ParamObject.h"

// The parameter set that goes with every zone login, keys in the order the server reads
// them. The kind ("type") is Config::__LOGIN_TYPE__ at the time of the call.
class LoginParams {
  public:
    // "account", then "fb_name" for a Facebook login only, "password", then the device
    // and build keys.
    static platform::net::ParamObject Create(const std::string& account,
                                             const std::string& password,
                                             const std::optional<std::string>& fbName = {});
    // The registration request: the same keys of a normal login with "user_name" in place
    // of "account".
    static platform::net::ParamObject CreateRegister(const std::string& userName,
                                                     const std::string& password);

  private:
    static void PutCommon(platform::net::ParamObject& params, int type);
};
