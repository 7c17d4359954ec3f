#pragma once

#include "platform/routine/Routine.h"

// The terms-of-use text shown by the "Dksd" buttons, fetched once at start-up into
// Config::__DKSD_TEXT__.
class TermsOfUse {
  public:
    // The routine that the hub runs at start-up; it downloads nothing when no
    // configuration host is set.
    static platform::Routine LoadDksdFromUrl();
};
