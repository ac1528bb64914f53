#include "app/command_table.h"

#include <utility>

namespace zw {

void CommandTable::Bind(int id, Handler handler) { Handlers[id] = std::move(handler); }

bool CommandTable::Dispatch(int id) const {
    const auto found = Handlers.find(id);
    if (found == Handlers.end()) return false;
    // A handler may rebind its own command; run a copy so it outlives that.
    const Handler handler = found->second;
    if (handler) handler();
    return true;
}

bool CommandTable::IsBound(int id) const { return Handlers.contains(id); }

}  // namespace zw
