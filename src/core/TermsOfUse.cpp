/*
 * Downloads the terms text in a hub routine and puts it in Config, leaving the old text in place
 * when no host is set.
 */
#include "core/TermsOfUse.h"

#include <memory>

#include "core/Config.h"
#include "core/WebRequests.h"

platform::Routine TermsOfUse::LoadDksdFromUrl() {
    if (Config::configHost.empty()) co_return;
    std::unique_ptr<platform::http::Request> request =
        WebRequests::Instance().http().Get(Config::__DKSD_URL__);
    // The routine owns the request, so it stays alive across the frames spent waiting.
    co_await platform::WaitUntil([&] { return request->IsDone(); });
    // Whatever body came back; empty when nothing came.
    Config::__DKSD_TEXT__ = request->Text();
}
