#pragma once

#include <functional>
#include <unordered_map>

namespace zw {

// The frame's commands by identifier. Other parts of the program bind their handlers here,
// so the frame routes a command without knowing who answers it.
class CommandTable {
public:
    using Handler = std::function<void()>;

    // Binds handler to id, replacing any earlier binding of id.
    void Bind(int id, Handler handler);

    // Runs the handler bound to id; false when id has none.
    bool Dispatch(int id) const;

    bool IsBound(int id) const;

private:
    std::unordered_map<int, Handler> Handlers;
};

}  // namespace zw
