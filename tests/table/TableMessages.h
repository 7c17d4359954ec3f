// The table information a server sends on entering a table: what the table tests and
// the table benches build their tables from. Header-only, without the test framework.
#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "platform/net/ParamArray.h"
#include "platform/net/ParamObject.h"

namespace table_test {

using platform::net::ParamArray;
using platform::net::ParamObject;

struct TestPlayer {
    int seat = 0;
    std::string nick;
    std::string userName;
    int64_t money = 1000000;
};

inline ParamObject PlayerObject(const TestPlayer& p) {
    ParamObject player;
    player.PutUtfString("nick", p.nick);
    player.PutInt("seat", p.seat);
    player.PutLong("money", p.money);
    player.PutUtfString("user_id", p.userName);
    player.PutUtfString("avatar", "");
    player.PutInt("state", 0);
    return player;
}

inline ParamObject TableInfo(const std::vector<TestPlayer>& players, int host = -1,
                             bool playing = false) {
    ParamArray list;
    for (const auto& p : players) list.AddParamObject(PlayerObject(p));
    ParamObject own;
    own.PutUtfString("avatar_img", "");
    own.PutLong("money", 4321000);
    own.PutUtfString("user_id", "alice01");
    ParamObject info;
    info.PutInt("room_id", 7);
    info.PutParamArray("list_players", std::move(list));
    info.PutBool("is_playing", playing);
    info.PutInt("table_fee", 5000);
    info.PutParamObject("player_info", std::move(own));
    info.PutInt("host_id", host);
    if (playing) info.PutParamObject("match_info", ParamObject{});
    return info;
}

// The answer that seats the own player.
inline ParamObject OwnSeat(int seat, int64_t money, int host) {
    ParamObject seated;
    seated.PutInt("can_seat", 1);
    seated.PutInt("seat", seat);
    seated.PutLong("total_money", money);
    seated.PutInt("host_id", host);
    return seated;
}

}  // namespace table_test
