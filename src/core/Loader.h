#pragma once

#include <memory>
#include <string>

#include "platform/http/CachedDownload.h"
#include "platform/http/DownloadCache.h"
#include "platform/routine/Routine.h"
#include "platform/scene/Component.h"

// Fetches the package of screen resources (version 1, kept in the download cache) and
// then switches on the hub on the same object, whose start-up begins only then. For a
// scene that carries it, with its hub switched off; the client's own scene does not,
// and the package is read only when Config::__USE_ASSET_BUNDLE__ is set.
class Loader : public platform::Component {
  public:
    const char* TypeName() const override { return "Loader"; }

    // The package has been handed over and the hub switched on.
    bool isDone = false;
    // Where the package comes from; empty: PackageUrl() at start.
    std::string url;

    // The package's address on the configuration host's asset port.
    static std::string PackageUrl();

  protected:
    void Start() override;
    void Update() override;

  private:
    platform::Routine LoadPackage();

    std::unique_ptr<platform::http::DownloadCache> cache;
    std::unique_ptr<platform::http::CachedDownload> download;
    bool acted = false;
};
