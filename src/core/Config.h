#pragma once

#include <cstdint>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "platform/net/ParamArray.h"

struct AssetBundle;

// The client's one store of global state: identity values sent at login, the remote
// configuration, the sound settings and the per-login state shared by the screens.
// Main thread only.
class Config {
  public:
    static inline bool __IS_AUTO_LOGIN__ = false;
    static inline std::string __MAC_ADDRESS__;
    static inline int __LOGIN_TYPE__ = 0;
    static inline int __PARTNER_ID__ = 1;
    static inline std::string __VERSION_CODE__ = "2019-08-16 00:00:00";
    static inline std::string __PACKAGE_NAME__ = "com.Pelk.Vemo.Tamzo";
    static inline std::string __PLATFORM__ = "android";
    static inline std::string __USER_NAME__;
    static inline std::string __NICK_NAME__;
    static inline std::string __EMAIL__;
    static inline int __USER_ID__ = 0;
    static inline int __GAME_ID__ = 0;
    static inline int64_t __MONEY__ = 0;
    static inline int64_t __DIAMOND__ = 0;
    static inline std::string __PAYMENT_GATEWAY__ = "free_ads";
    static inline std::vector<int> __IAP_MONEY__;
    static inline std::vector<int> __IAP_AMOUND__;
    static inline std::vector<int> __IAP_BONUS__;
    static inline int __OPEN_EXCHANGE_CARD__ = 0;
    static inline int __OPEN_RECHARGE_CARD__ = 0;
    static inline int __OPEN_CK__ = 0;
    static inline bool __IS_IP_VN__ = false;
    static inline std::string __URL_IP__;  // from the settings (ClientSettings)
    static inline int __MONEY_PER_SPEAKER_ALL_SERVER__ = 0;
    static inline int __MAX_PLAYER__ = 2;
    static inline int __TABLE_INDEX__ = 1;
    static inline int __SOUND__ = 1;
    static inline int __MUSIC__ = 1;
    static inline int __VIBRATION__ = 0;
    static inline std::string __AVATAR_LINK__;
    static inline int __TABLE_FEE__ = 0;
    static inline float __WAIT_TIME_ADS__ = 0;
    static inline std::shared_ptr<const platform::net::ParamArray> __TOP_RICH__;
    static inline bool __TURN_ON_SLOTMACHINE__ = false;
    static inline bool __TURN_ON_TAI_XIU__ = false;
    static inline bool __TURN_ON_MINI_POKER__ = false;
    static inline bool __TURN_ON_MINI_BAU_CUA__ = false;
    static inline bool __TURN_ON_MINI_VQMM__ = false;
    static inline int64_t __NUMBER_EMAIL_NOT_READ__ = 0;
    static inline std::map<int, int64_t> __GIFT_INFO__;
    static inline int __TYPE_DOI_CARD__ = 0;
    static inline std::string __DKSD_URL__;
    static inline std::string __DKSD_TEXT__;
    static inline std::string __LINK_FANPAGE__;
    static inline std::string __LINK_SHARE_IOS__;
    static inline std::string __LINK_SHARE_ANDROID__;
    static inline bool __USE_ASSET_BUNDLE__ = false;
    static inline std::shared_ptr<AssetBundle> __ASSET_BUNDLE__;
    static inline std::vector<int64_t> __JACKPOT_SLOTMACHINE__{0, 0, 0};
    static inline std::vector<int64_t> __JACKPOT_MINIPOKER__{0, 0, 0};
    static inline std::string __HOST_SERVER__;  // from the settings (ClientSettings)
    static inline int __PORT_SERVER__ = 9933;
    static inline int __HTTP_PORT_SERVER__ = 8080;
    static inline std::vector<int> __LIST_ITEM_WHEEL__;
    static inline bool __LOAD_CONFIG_DONE__ = false;
    static inline int __PASS_UPDATE__ = 0;

    // The host that serves the remote configuration, the terms text and the resource
    // package: "name" or "name:port". A setting (ClientSettings), not a field of the
    // system's own list.
    static inline std::string configHost;

    static void Init();
    // "Android_" + the device's unique identifier + "_Tamzo".
    static std::string GetDeviceId();
    // "Át " + " Cơ" for 0, "10 " + " Cơ" for 9; the rank alone for an unknown suit.
    static std::string GetCardNameByCardId(int cardId);
    // The client's diagnostic log: it writes nothing.
    static void Log(const std::string& message, bool isError = false);

    static std::string TermsUrl();
};
