#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "core/ExtensionResponse.h"
#include "platform/net/ParamObject.h"

// A controller's answers as one list of (command, handler) pairs, in the order the
// controller checks them. The same list gives the poll its filter and the controller its
// dispatch, so a command can never be taken by one and unknown to the other.
//
//     const ResponseTable<LobbyController>& LobbyController::Answers() {
//         static const ResponseTable<LobbyController> table{{
//             {"user_info", &LobbyController::OnUserInfo},
//             {"pop_up", &LobbyController::OnPopUp},
//         }};
//         return table;
//     }
template <class Owner>
class ResponseTable {
  public:
    // A handler that always takes its answer.
    using Handler = void (Owner::*)(const platform::net::ParamObject&);
    // A handler that may decline (false): the item then stays queued for someone else.
    using Decider = bool (Owner::*)(const platform::net::ParamObject&);

    struct Answer {
        Answer(std::string_view cmd, Handler h) : command(cmd), handler(h) {}
        Answer(std::string_view cmd, Decider d) : command(cmd), decider(d) {}

        std::string_view command;
        Handler handler = nullptr;
        Decider decider = nullptr;
    };

    // A fixed list: the filter is built from the same commands, in the same order.
    template <size_t N>
    ResponseTable(const Answer (&answers)[N])
        : filter(MakeFilter(answers, std::make_index_sequence<N>{})) {
        entries.reserve(N);
        for (const Answer& answer : answers)
            entries.push_back({std::string(answer.command), answer.handler, answer.decider});
    }

    // For the poll: exactly the commands of the list.
    const ResponseFilter& Filter() const { return filter; }

    // The commands in dispatch order.
    std::vector<std::string_view> Commands() const {
        std::vector<std::string_view> commands;
        commands.reserve(entries.size());
        for (const Entry& entry : entries) commands.emplace_back(entry.command);
        return commands;
    }

    // Hands the answer to the first entry of its command. True when it was taken; false
    // for a command of no entry and for a decider that declined.
    bool Dispatch(Owner& owner, std::string_view cmd,
                  const platform::net::ParamObject& params) const {
        return TryDispatch(owner, cmd, params).value_or(false);
    }

    // As Dispatch, but none for a command of no entry, so that a caller with answers of
    // its own to fall back on can tell "not mine" from "mine, declined".
    std::optional<bool> TryDispatch(Owner& owner, std::string_view cmd,
                                    const platform::net::ParamObject& params) const {
        for (const Entry& entry : entries) {
            if (entry.command != cmd) continue;
            if (entry.decider != nullptr) return (owner.*entry.decider)(params);
            (owner.*entry.handler)(params);
            return true;
        }
        return std::nullopt;
    }

  private:
    struct Entry {
        std::string command;
        Handler handler;
        Decider decider;
    };

    template <size_t N, size_t... I>
    static ResponseFilter MakeFilter(const Answer (&answers)[N], std::index_sequence<I...>) {
        return ResponseFilter{answers[I].command...};
    }

    ResponseFilter filter;
    std::vector<Entry> entries;
};
