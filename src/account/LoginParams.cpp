/*
 * Builds the parameters of a login and of a registration: each puts its own account keys first,
 * then PutCommon adds the values read from Config, which must be filled in by then.
 */
#include "account/LoginParams.h"

#include "account/LoginType.h"
#include "core/Config.h"

using platform::net::ParamObject;

ParamObject LoginParams::Create(const std::string& account, const std::string& password,
                                const std::optional<std::string>& fbName) {
    ParamObject params;
    params.PutUtfString("account", account);
    // Tests whether a name was passed, not its text, so an empty name is still sent.
    if (fbName) params.PutUtfString("fb_name", *fbName);
    params.PutUtfString("password", password);
    PutCommon(params, Config::__LOGIN_TYPE__);
    return params;
}

ParamObject LoginParams::CreateRegister(const std::string& userName, const std::string& password) {
    ParamObject params;
    params.PutUtfString("user_name", userName);
    params.PutUtfString("password", password);
    // The kind is fixed here, so a registration goes out as a normal login whatever
    // Config::__LOGIN_TYPE__ holds.
    PutCommon(params, __LOGIN_NORMAL__);
    return params;
}

void LoginParams::PutCommon(ParamObject& params, int type) {
    params.PutUtfString("platform", Config::__PLATFORM__);
    params.PutInt("type", type);
    params.PutInt("partner_id", Config::__PARTNER_ID__);
    params.PutUtfString("imei", Config::__MAC_ADDRESS__);
    params.PutUtfString("version_code", Config::__VERSION_CODE__);
    params.PutUtfString("payment_gateway", Config::__PAYMENT_GATEWAY__);
}
