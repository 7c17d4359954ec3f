/*
 * Turns a round's three amounts into a toast and stores the new balance, for a caller that has a
 * screen object while the panel flag is off.
 */
#include "core/TaiXiuSessionSummary.h"

#include "core/Config.h"
#include "core/FormatMoney.h"
#include "core/SystemDialogController.h"

// An amount below 1 leaves its part out: 500, 0 and 200 give the mw and ml parts without the mr
// part.
std::optional<std::string> TaiXiuSessionSummary::SummaryText(int64_t mw, int64_t mr, int64_t ml) {
    const auto& money = FormatMoney::Instance();
    std::string text = "Kết quả phiên Tài Xỉu ";
    if (mw >= 1) text += "thắng: " + money.formatShorter(mw) + " ";
    if (mr >= 1) text += "trả lại: " + money.formatShorter(mr) + " ";
    if (ml >= 1) text += "thua: " + money.formatShorter(ml) + " ";
    if (ml >= 1 || mr >= 1) return text;
    return std::nullopt;
}

bool TaiXiuSessionSummary::Handle(const platform::net::ParamObject& extParams, bool hasScreenObject,
                                  const std::function<void()>& showBalance) {
    if (Config::__TURN_ON_TAI_XIU__ || !hasScreenObject) return false;
    const int64_t mw = extParams.GetLong("mw");
    const int64_t mr = extParams.GetLong("mr");
    const int64_t ml = extParams.GetLong("ml");
    if (const auto text = SummaryText(mw, mr, ml))
        SystemDialogController::Instance().ShowSysDialog(*text, 3);
    // Stored before showBalance runs, so the callback can read the new value, and stored even when
    // there is no toast.
    Config::__MONEY__ = extParams.GetLong("m");
    if (showBalance) showBalance();
    return true;
}
