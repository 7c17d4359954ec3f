#pragma once

#include <initializer_list>
#include <string>
#include <string_view>
#include <vector>

#include "platform/net/ParamObject.h"

// A small number standing for a command name, the same for equal names; lets a poll
// skip the items a controller can never take without comparing texts.
int ResponseCommandId(std::string_view cmd);

// One item of the response queue: the command without its area prefix and its parameters.
struct ExtensionResponse {
    ExtensionResponse() = default;
    ExtensionResponse(std::string cmd, platform::net::ParamObject params)
        : ExtCmd(std::move(cmd)), ExtParams(std::move(params)) {}

    std::string ExtCmd;
    platform::net::ParamObject ExtParams;

    // ResponseCommandId(ExtCmd), worked out on first use.
    int CommandId() const {
        if (cmdId < 0) cmdId = ResponseCommandId(ExtCmd);
        return cmdId;
    }

  private:
    mutable int cmdId = -1;
};

// The commands a controller's UpdateResponse can accept at all. Items of other commands
// are passed over without asking the controller, exactly as if it declined them.
class ResponseFilter {
  public:
    ResponseFilter(std::initializer_list<std::string_view> commands);
    // Every command: the controller is asked about every item.
    static ResponseFilter All();

    // The commands taken, for a quick look at whether the queue holds any of them;
    // empty for All().
    const std::vector<int>& Commands() const { return ids; }
    bool TakesAll() const { return all; }

    bool Accepts(int commandId) const {
        if (all) return true;
        const auto word = static_cast<size_t>(commandId) / 64;
        return word < bits.size() && (bits[word] >> (commandId % 64) & 1) != 0;
    }

  private:
    ResponseFilter() = default;
    bool all = false;
    std::vector<uint64_t> bits;
    std::vector<int> ids;
};
