#pragma once

#include <cstddef>
#include <functional>
#include <memory>

#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"

// The rows of a server's list added to their board one a frame, as the lobby's lists join
// their grids: however long the list, a frame only ever builds one row.
class RowFeed {
  public:
    using AddRow = std::function<void(const platform::net::ParamObject&)>;

    // Starts over with the list; rows of an earlier list not added yet are dropped.
    void Start(std::shared_ptr<const platform::net::ParamArray> list, AddRow add);
    void Stop();
    // Adds the next entry's row (entries that are no objects are passed over); false once
    // the list is done.
    bool Step();
    bool Pending() const { return list != nullptr; }

  private:
    std::shared_ptr<const platform::net::ParamArray> list;
    std::size_t next = 0;
    AddRow add;
};
