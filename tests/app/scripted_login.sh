#!/usr/bin/env bash
# casino-client --headless --script types an account and password on the login screen,
# reaches the lobby against the standalone demo peer and configuration server, and opens
# a room list, spins the prize wheel, plays a Bầu Cua round and Mini Poker spins, opens the
# profile and each of the lobby's money and message boards, then sits at a Tiến lên miền
# Nam table, chats, sends an emotion, opens a player's statistics, stands up and leaves;
# the demo's one balance follows every bet, win, top-up and transfer on the way.
# With CASINO_SHOTS set to a folder, the screenshots are kept there.
# Arguments: casino-client game-peer config-server source-folder
set -euo pipefail
client=$1 peer=$2 config=$3 src=$4
source "$(dirname "$0")/demo_service.sh"
demo_start "$peer" "$config" "$src" "$src/tools/demo/scenario.json"

# One Mini Poker spin: the lever, the reveal of the last card, the result's count.
spin() {
  printf '%s\n' 'click UIRoot/UIPanel/minipoker/0.2.0' 'advance 0.3' \
    'waitgone UIRoot/UIPanel/minipoker/0.4.4' 'advance 1.5'
}

{ login_steps; cat <<SCRIPT; } >"$work/login.script"
dump $work/login.json
click UIRoot/UIPanel/Login/0.4
waitgone UIRoot/UIPanel/Login
wait UIRoot/UIPanel/LobbyPanel/5.0.0.0.4
advance 1
dump $work/lobby.json
screenshot $work/lobby.png
click UIRoot/UIPanel/LobbyPanel/1.0/TLMN
wait UIRoot/UIPanel/LobbyPanel/2.0.0.5
advance 1
dump $work/rooms.json
screenshot $work/rooms.png
click UIRoot/UIPanel/LobbyPanel/3.2
click UIRoot/UIPanel/LobbyPanel/1.0/VQMM
wait UIRoot/UIPanel/WheelPanel/5
advance 0.5
dump $work/wheel.json
screenshot $work/wheel.png
click UIRoot/UIPanel/WheelPanel/6
advance 6
screenshot $work/wheel_win.png
click UIRoot/UIPanel/WheelPanel/7
waitgone UIRoot/UIPanel/WheelPanel
advance 5
# Bầu Cua: the demo's matches run on a timer; a result, then a bet in the next match
click UIRoot/UIPanel/LobbyPanel/1.0/BAU_CUA
wait UIRoot/UIPanel/baucua/9
wait UIRoot/UIPanel/baucua/4.0.0
waitgone UIRoot/UIPanel/baucua/4.0.0
click UIRoot/UIPanel/baucua/8.1
wait UIRoot/UIPanel/baucua/4.0.0
advance 1.2
dump $work/baucua_result.json
screenshot $work/baucua_result.png
wait UIRoot/UIPanel/BauCuaPanelWinMoney
advance 3.5
dump $work/baucua_win.json
screenshot $work/baucua_win.png
click UIRoot/UIPanel/baucua/2
waitgone UIRoot/UIPanel/baucua
waitgone UIRoot/UIPanel/BauCuaPanelWinMoney
# Mini Poker: four spins (a loss, a pair of jacks, a full house, the jackpot), the log
click UIRoot/UIPanel/LobbyPanel/1.0/MINI_POKER
wait UIRoot/UIPanel/minipoker/0.0.0
advance 1
$(spin)
$(spin)
dump $work/minipoker_pair.json
screenshot $work/minipoker_pair.png
$(spin)
$(spin)
dump $work/minipoker_jackpot.json
screenshot $work/minipoker_jackpot.png
click UIRoot/UIPanel/minipoker/0.7
wait UIRoot/UIPanel/minipoker/0.8.0.0.0
advance 0.5
dump $work/minipoker_log.json
screenshot $work/minipoker_log.png
click UIRoot/UIPanel/minipoker/0.8.1
advance 0.5
click UIRoot/UIPanel/minipoker/0.0.3
waitgone UIRoot/UIPanel/minipoker
advance 1
click UIRoot/UIPanel/LobbyPanel/0.0.0
wait UIRoot/UIPanel/LobbyPanel/4.10.4.0.3
advance 0.5
dump $work/profile.json
screenshot $work/profile.png
# ---- the lobby's money and message services ----
click UIRoot/UIPanel/LobbyPanel/4.10.6
advance 0.5
# the store, with the demo's five packs
click UIRoot/UIPanel/LobbyPanel/0.0.2
advance 0.5
dump $work/store.json
screenshot $work/store.png
click UIRoot/UIPanel/LobbyPanel/4.3.1
advance 0.5
# a top-up refused, then one accepted
click UIRoot/UIPanel/LobbyPanel/0.1.7
advance 0.5
click UIRoot/UIPanel/LobbyPanel/4.12.2
click UIRoot/UIPanel/LobbyPanel/4.12.2.1/2
click UIRoot/UIPanel/LobbyPanel/4.12.3
click UIRoot/UIPanel/LobbyPanel/4.12.3.1/50000
click UIRoot/UIPanel/LobbyPanel/4.12.4
type 111122223333
click UIRoot/UIPanel/LobbyPanel/4.12.5
type 987654321098
screenshot $work/topup.png
click UIRoot/UIPanel/LobbyPanel/4.12.6
waittext UIRoot/UIPanel/DialogToast/Background/Message Thẻ không hợp lệ hoặc đã được sử dụng
advance 0.5
dump $work/topup_refused.json
advance 3
click UIRoot/UIPanel/LobbyPanel/0.1.7
advance 0.5
click UIRoot/UIPanel/LobbyPanel/4.12.3
click UIRoot/UIPanel/LobbyPanel/4.12.3.1/50000
click UIRoot/UIPanel/LobbyPanel/4.12.4
type 123456789012
click UIRoot/UIPanel/LobbyPanel/4.12.5
type 987654321098
click UIRoot/UIPanel/LobbyPanel/4.12.6
waittext UIRoot/UIPanel/DialogToast/Background/Message Nạp thẻ thành công!
advance 0.5
dump $work/topup_accepted.json
advance 3
# a phone card for the balance
click UIRoot/UIPanel/LobbyPanel/0.1.4
advance 0.5
click UIRoot/UIPanel/LobbyPanel/4.9.1
click UIRoot/UIPanel/LobbyPanel/4.9.1.1/50K
dump $work/exchange.json
screenshot $work/exchange.png
click UIRoot/UIPanel/LobbyPanel/4.9.3
waitgone UIRoot/UIPanel/LoadingMask
waittext UIRoot/UIPanel/DialogToast/Background/Message Đổi thẻ thành công! Mã thẻ đã được gửi vào hộp thư.
advance 0.5
dump $work/exchange_done.json
click UIRoot/UIPanel/LobbyPanel/4.9.4
advance 3
# a transfer of gold
click UIRoot/UIPanel/LobbyPanel/0.0.5
advance 0.5
click UIRoot/UIPanel/LobbyPanel/4.13.3
type minhanh88
click UIRoot/UIPanel/LobbyPanel/4.13.4
type 100000
click UIRoot/UIPanel/LobbyPanel/4.13.5
type Mừng năm mới
screenshot $work/transfer.png
click UIRoot/UIPanel/LobbyPanel/4.13.6
waittext UIRoot/UIPanel/DialogToast/Background/Message Giao dịch thành công thành công!
advance 0.5
dump $work/transfer_done.json
advance 3
# the mail, a gift mail opened
click UIRoot/UIPanel/LobbyPanel/0.1.0
wait UIRoot/UIPanel/LobbyPanel/4.4.2.0.0/303
advance 0.5
dump $work/mail.json
screenshot $work/mail.png
click UIRoot/UIPanel/LobbyPanel/4.4.2.0.0/301
advance 0.5
screenshot $work/mail_open.png
click UIRoot/UIPanel/LobbyPanel/4.4.2.2.0
click UIRoot/UIPanel/LobbyPanel/4.4.3
advance 0.5
# a gift code, then the announcements it brings
click UIRoot/UIPanel/LobbyPanel/0.1.2
advance 0.5
click UIRoot/UIPanel/LobbyPanel/4.5.1
type TET2027
click UIRoot/UIPanel/LobbyPanel/4.5.2
waittext UIRoot/UIPanel/DialogToast/Background/Message Nhận quà thành công: 50.000 Vàng và 5 Kim Cương
advance 1
dump $work/popup.json
screenshot $work/popup.png
click UIRoot/UIPanel/LobbyPanel/4.7.3
advance 0.5
click UIRoot/UIPanel/LobbyPanel/4.7.3
advance 0.5
dump $work/services_done.json
# ---- a Tiến lên miền Nam table ----
click UIRoot/UIPanel/LobbyPanel/1.0/TLMN
wait UIRoot/UIPanel/LobbyPanel/2.0.0.5
advance 1
click UIRoot/UIPanel/LobbyPanel/2.0.0.1
# the two seated players of the demo table, then the own seat
wait UIRoot/UIPanel/GamePlayPanel/8
advance 0.5
click UIRoot/UIPanel/GamePlayPanel/2.0.0
wait UIRoot/UIPanel/GamePlayPanel/9
# another player's greeting raises the unread badge
wait UIRoot/UIPanel/GamePlayPanel/1.0.0
click UIRoot/UIPanel/GamePlayPanel/1.0
click UIRoot/UIPanel/GamePlayPanel/1.1.0
type Xin chào cả bàn!
enter
click UIRoot/UIPanel/GamePlayPanel/9.7.1
click UIRoot/UIPanel/GamePlayPanel/9.7.2.4
# the own emotion comes back, then the other player's, which the peer sends after its
# answer to the line
wait UIRoot/UIPanel/GamePlayPanel/9.7.0.4
wait UIRoot/UIPanel/GamePlayPanel/7.7.0.0
advance 0.3
dump $work/table.json
screenshot $work/table.png
click UIRoot/UIPanel/GamePlayPanel/1.1.4
click UIRoot/UIPanel/GamePlayPanel/7.6
wait UIRoot/UIPanel/GamePlayPanel/4.2.4.0.1
advance 0.5
dump $work/table_profile.json
screenshot $work/table_profile.png
click UIRoot/UIPanel/GamePlayPanel/4.2.5
advance 0.5
click UIRoot/UIPanel/GamePlayPanel/0.1
# standing up frees the seat: its anchor shows again
wait UIRoot/UIPanel/GamePlayPanel/2.0.0
click UIRoot/UIPanel/GamePlayPanel/0.1
wait UIRoot/UIPanel/LobbyPanel/2.0.0.5
advance 0.5
dump $work/back.json
SCRIPT

run_client "$work/login.script"
grep -q '"input": "demo"' "$work/login.json" || fail "the account was not typed into the login screen"
grep -q '"input": "\*\*\*\*\*\*\*"' "$work/login.json" || fail "the password input does not show masks"
grep -q 'demo123' "$work/login.json" && fail "the dump shows the password"
grep -q 'UIRoot/UIPanel/Login"' "$work/lobby.json" && fail "the login screen is still there"
grep -q 'lobby.user_info' "$work/peer.log" || fail "the lobby did not ask for the user"
grep -q 'join room' "$work/peer.log" || fail "the lobby room was not joined"
# The top bar, the tiles and the richest players of the demo scenario.
grep -q '"label": "5.250.000"' "$work/lobby.json" || fail "the gold balance is not shown"
grep -q '"label": "120"' "$work/lobby.json" || fail "the diamond balance is not shown"
grep -q '"label": "Người chơi thử"' "$work/lobby.json" || fail "the nick name is not shown"
grep -q '"name": "TLMN"' "$work/lobby.json" || fail "the game tiles are missing"
grep -q '"label": "Minh Anh"' "$work/lobby.json" || fail "the richest players are missing"
grep -q 'lobby.get_full_list_table' "$work/peer.log" || fail "the room list was not asked for"
grep -q '"name": "Bàn 6"' "$work/rooms.json" || fail "the room rows are missing"
grep -q '"label": "Game Tiến Lên MN"' "$work/rooms.json" || fail "the room list title is missing"
grep -q '"label": "Lượt quay: 3"' "$work/wheel.json" || fail "the wheel did not open with its spins"
grep -q 'lobby.spine_wheel_play' "$work/peer.log" || fail "the wheel's spin was not asked for"
grep -q '"label": "120 / 206 (58%)"' "$work/profile.json" || fail "the profile's results are missing"
# The lobby's money and message services against the demo.
grep -q '"label": "220.000"' "$work/store.json" || fail "the store's packs are missing"
grep -q '"label": "22,000đ"' "$work/store.json" || fail "the store's prices are missing"
grep -q 'lobby.recharge_card' "$work/peer.log" || fail "the top-up was not sent"
grep -q '"label": "Thẻ không hợp lệ hoặc đã được sử dụng"' "$work/topup_refused.json" ||
  fail "the refused top-up's reason is not shown"
grep -q '"label": "Nạp thẻ thành công!"' "$work/topup_accepted.json" || fail "the top-up was not accepted"
# One balance through it all: the wheel's 50.000, Bầu Cua's bet of 1.000 and its win of
# 3.000, four Mini Poker spins of 100 (wins 0, 250, 5.000 and the jackpot's 523.400), the
# top-up of a 50.000 card at the rate table's 550.000, the exchange's 60.000, a transfer of
# 100.000, the gift code's 50.000; a table shows it and the lobby keeps it after the table.
python3 - "$work" <<'PY' || fail "the balance does not follow the bets, wins, top-up and transfer"
import json, sys
def gold(name, path="UIRoot/UIPanel/LobbyPanel/TopBar/Player/Gold"):
    objects = json.load(open(f"{sys.argv[1]}/{name}.json"))["objects"]
    return next(o["label"] for o in objects if o["path"] == path)
expected = {"lobby": "5.250.000", "baucua_result": "5.299.000", "baucua_win": "5.302.000",
            "minipoker_log": "5.830.250", "topup_accepted": "6.380.250",
            "exchange_done": "6.320.250", "transfer_done": "6.220.250",
            "services_done": "6.270.250", "back": "6.270.250"}
wrong = {name: gold(name) for name, value in expected.items() if gold(name) != value}
table = json.load(open(f"{sys.argv[1]}/table.json"))["objects"]
if not any(o.get("label") == "6.270.250" and o["path"].endswith("SeatTemplate/Money")
           for o in table):
    wrong["table"] = "the own seat's money"
print(wrong or "", file=sys.stderr)
sys.exit(1 if wrong else 0)
PY
grep -q '111122223333\|123456789012\|987654321098' "$work/client.log" && fail "a card code or serial is in the log"
grep -q '"label": "60.000"' "$work/exchange.json" || fail "the exchange's fee is missing"
grep -q 'lobby.exchange_gift' "$work/peer.log" || fail "the exchange was not sent"
grep -q '"label": "Đổi thẻ thành công! Mã thẻ đã được gửi vào hộp thư."' "$work/exchange_done.json" ||
  fail "the exchange's answer is not shown"
grep -q 'lobby.transaction_money_user' "$work/peer.log" || fail "the transfer was not sent"
grep -q '"label": "Giao dịch thành công thành công!"' "$work/transfer_done.json" ||
  fail "the transfer's answer is not shown"
grep -q '"label": "Quà chào mừng"' "$work/mail.json" || fail "the mail list is missing"
grep -q 'lobby.read_personal_message' "$work/peer.log" || fail "the opened mail was not marked read"
grep -q '"label": "\[b\]Sự kiện Tết 2027\[/b\]"' "$work/popup.json" || fail "the announcement did not show"
grep -q '"label": "\[b\]Bảo trì máy chủ\[/b\]"' "$work/services_done.json" ||
  fail "the second announcement did not follow"
# Bầu Cua: the bet's answer on Bầu, the demo's result and its win popup.
grep -q 'baucua.baucua_bet' "$work/peer.log" || fail "no Bầu Cua bet was sent"
grep -q '"label": "120,000"' "$work/baucua_result.json" || fail "the Bầu Cua totals are not on the board"
grep -q '"label": "+ 3.000"' "$work/baucua_win.json" || fail "the Bầu Cua win popup did not count the win"
# Mini Poker: the pair's win, the jackpot's count and the log's rows.
grep -q '"label": "+ 250"' "$work/minipoker_pair.json" || fail "the pair of jacks did not pay"
grep -q '"label": "+ 523.400"' "$work/minipoker_jackpot.json" || fail "the jackpot was not counted"
grep -q '"label": "Quốc Bảo"' "$work/minipoker_log.json" || fail "the jackpot log rows are missing"
# The demo table: two players seated, the own seat taken, the chat both ways, an emotion,
# a player's statistics, standing up and leaving for the room list.
grep -q '"label": "Bàn 2 - 5K"' "$work/table.json" || fail "the table's title is missing"
grep -q '"label": "Hùng"' "$work/table.json" || fail "the seated players are missing"
grep -q '"label": "8.750.000"' "$work/table.json" || fail "a seated player's money is missing"
grep -q 'game.choose_seat' "$work/peer.log" || fail "no seat was chosen"
grep -q 'Xin chào cả bàn!' "$work/table.json" || fail "the own chat line did not come back"
grep -q 'Chơi vui nhé!' "$work/table.json" || fail "the other player's answer is missing"
grep -q 'Chào bạn, vào chơi đi!' "$work/table.json" || fail "the push on joining the table is missing"
grep -q '"label": "41 / 82 (50%)"' "$work/table_profile.json" || fail "the player's statistics are missing"
grep -q 'game.stand_up' "$work/peer.log" || fail "the player did not stand up"
grep -q 'game.leave_room' "$work/peer.log" || fail "the table was not left"
grep -q '"name": "Bàn 6"' "$work/back.json" || fail "the room list did not come back"
keep_shots lobby rooms wheel wheel_win baucua_result baucua_win minipoker_pair minipoker_jackpot \
  minipoker_log profile store topup exchange transfer mail mail_open popup table table_profile
echo "1 passed, 0 failed"
