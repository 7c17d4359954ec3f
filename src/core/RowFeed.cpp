#include "core/RowFeed.h"

#include <utility>

void RowFeed::Start(std::shared_ptr<const platform::net::ParamArray> rows, AddRow addRow) {
    list = std::move(rows);
    next = 0;
    add = std::move(addRow);
}

void RowFeed::Stop() {
    list.reset();
    next = 0;
    add = nullptr;
}

bool RowFeed::Step() {
    while (list && next < list->Size()) {
        const auto entry = list->GetParamObject(next++);
        if (!entry) continue;
        // Kept while the row is built: the step it runs may start another list.
        const AddRow current = add;
        if (current) current(*entry);
        return true;
    }
    Stop();
    return false;
}
