/*
 * Gives the client's global state its starting values and derives a few strings. Init takes the
 * sound, music and vibration switches from Preferences and sets the other fields it names to fixed
 * values; the user names and the server address are not among them. configHost has to be set
 * before Init, which builds the terms URL from it.
 */
#include "core/Config.h"

#include "platform/resources/Preferences.h"
#include "platform/services/Device.h"

using platform::Preferences;

std::string Config::TermsUrl() {
    return "http://" + configHost + "/casino/dksd_vidavor_Vemo_dt.txt";
}

void Config::Init() {
    __LOAD_CONFIG_DONE__ = false;
    __PASS_UPDATE__ = 0;

    // The stored mark tells a first run from later ones. Without it all three switches are saved
    // as 1; with it the saved values are used, and a missing key counts as 1.
    if (Preferences::GetString("default_setting").empty()) {
        __SOUND__ = __MUSIC__ = __VIBRATION__ = 1;
        Preferences::SetInt("sound", __SOUND__);
        Preferences::SetInt("music", __MUSIC__);
        Preferences::SetInt("vibration", 1);
        Preferences::SetString("default_setting", "1");
    } else {
        __SOUND__ = Preferences::GetInt("sound", 1);
        __MUSIC__ = Preferences::GetInt("music", 1);
        __VIBRATION__ = Preferences::GetInt("vibration", 1);
    }

    __PLATFORM__ = "android";
    __GIFT_INFO__.clear();
    __TYPE_DOI_CARD__ = 0;
    __PACKAGE_NAME__ = "com.Pelk.Vemo.Tamzo";
    __VERSION_CODE__ = "2019-08-16 00:00:00";
    __PAYMENT_GATEWAY__ = "doi_thuong";
    __WAIT_TIME_ADS__ = 0;
    __MONEY__ = 0;
    __DIAMOND__ = 0;

    __TURN_ON_SLOTMACHINE__ = false;
    __TURN_ON_TAI_XIU__ = false;
    __TURN_ON_MINI_POKER__ = false;
    __TURN_ON_MINI_BAU_CUA__ = false;
    __TURN_ON_MINI_VQMM__ = false;
    __NUMBER_EMAIL_NOT_READ__ = 0;
    __MONEY_PER_SPEAKER_ALL_SERVER__ = 0;
    __IS_AUTO_LOGIN__ = true;

    // A copy made from the present configHost: changing the host later does not change it.
    __DKSD_URL__ = TermsUrl();
    __DKSD_TEXT__.clear();
    __LINK_FANPAGE__.clear();
    __LINK_SHARE_IOS__.clear();
    __LINK_SHARE_ANDROID__.clear();
    __USE_ASSET_BUNDLE__ = false;

    __JACKPOT_SLOTMACHINE__.assign(3, 0);
    __JACKPOT_MINIPOKER__.assign(3, 0);

    __MAC_ADDRESS__ = GetDeviceId();
}

std::string Config::GetDeviceId() {
    return "Android_" + platform::services::Device::Current().UniqueIdentifier() + "_Tamzo";
}

// Thirteen ranks to a suit: 23 gives remainder 10 and quotient 1, so J of Rô, while 52 gives
// quotient 4, outside the suits, and returns the rank alone.
std::string Config::GetCardNameByCardId(int cardId) {
    const int r = cardId % 13;  // keeps the sign of the id, as the division below does
    const int q = cardId / 13;
    std::string rank;
    switch (r) {
        case 0:
            rank = "Át ";
            break;
        case 10:
            rank = "J ";
            break;
        case 11:
            rank = "Q ";
            break;
        case 12:
            rank = "K ";
            break;
        default:
            rank = std::to_string(r + 1) + " ";
            break;
    }
    static const char* const kSuits[] = {" Cơ", " Rô", " Bích", " Tép"};
    if (q < 0 || q > 3) return rank;
    return rank + kSuits[q];
}

// Callers still build the message text before it is dropped here.
void Config::Log(const std::string&, bool) {}
