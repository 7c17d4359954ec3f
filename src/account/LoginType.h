#pragma once

// The login kinds: sent as the login key "type", stored as "login_type" and kept in
// Config::__LOGIN_TYPE__ while the client runs.
enum LoginType {
    __LOGIN_NORMAL__ = 0,  // account and password; also the anonymous step of a registration
    __LOGIN_FB__ = 1,
    __LOGIN_QUICK__ = 2,
};
