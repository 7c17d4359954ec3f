// The lobby's mail board (personal and system mail) and the announcement pop-ups.
#include <cstdint>
#include <limits>
#include <memory>

#include "core/AudioManager.h"
#include "core/Config.h"
#include "lobby/LobbyController.h"
#include "lobby/LobbyShared.h"
#include "platform/resources/Resources.h"
#include "platform/scene/Transform.h"
#include "platform/services/Browser.h"
#include "platform/ui/EventListener.h"
#include "platform/ui/Grid.h"
#include "platform/ui/Label.h"
#include "platform/ui/Markup.h"
#include "platform/ui/Sprite.h"

using platform::GameObject;
using platform::net::ParamObject;
using namespace lobby;

namespace {

// The sprite names double as the state of a mail row: the click handlers read the icon back to
// decide whether the mail still has to be marked as read.
constexpr const char* kUnread = "email_icon0";
constexpr const char* kRead = "email_icon1";
constexpr const char* kGift = "email_icon2";

// Null when the row has no third child or that child has no sprite, so callers check the result or
// rely on an earlier check.
platform::ui::Sprite* IconOf(GameObject* row) {
    GameObject* icon = ScreenBase::ChildOf(row, "2");
    return icon ? icon->GetComponent<platform::ui::Sprite>() : nullptr;
}

// A missing object or label reads as empty text.
std::string LabelOf(GameObject* object) {
    auto* label = object ? object->GetComponent<platform::ui::Label>() : nullptr;
    return label ? label->text : std::string();
}

// One unread mail fewer. The count is the server's: at its lowest it stays there instead
// of overflowing.
void CountOneRead() {
    if (Config::__NUMBER_EMAIL_NOT_READ__ > std::numeric_limits<int64_t>::min())
        --Config::__NUMBER_EMAIL_NOT_READ__;
}

// A link counts when it is longer than 5 characters; shorter texts stand for none.
bool HasLink(const std::string& link) {
    // Counts characters, not bytes: a text of 5 characters is no link, one of 6 is.
    return platform::ui::Utf8Length(link) > 5;
}

}  // namespace

// ---- Mail ----

void LobbyController::EmailOnClick(GameObject*) {
    AudioManager::Instance().PlaySound("Button_Click");
    Fade(kMailBoard, 1);
    // The board opens on the personal tab, which also requests its mails afresh. The tab handler
    // ignores its argument, so null will do.
    BtTinNhanOnClick(nullptr);
}

void LobbyController::BtTinNhanOnClick(GameObject*) {
    ParamObject data;
    data.PutUtfString("user_name", Config::__USER_NAME__);
    // The request goes out on every visit to the tab. Rows from an earlier answer stay in the list
    // until FillMailList replaces them.
    SendToZone("lobby.get_user_message", data);
    SetActive(kMailPersonalMark, true);
    SetActive(kMailSystemMark, false);
    SetActive(kMailPersonalList, true);
    SetActive(kMailSystemList, false);
    // Switching tabs also leaves any mail that is open.
    SetActive(kMailContent, false);
}

void LobbyController::BtTinHeThongOnClick(GameObject*) {
    SendToZone("lobby.get_admin_message", ParamObject{});
    SetActive(kMailPersonalMark, false);
    SetActive(kMailSystemMark, true);
    SetActive(kMailPersonalList, false);
    SetActive(kMailSystemList, true);
    SetActive(kMailContent, false);
}

void LobbyController::CloseEmailContentOnClick(GameObject*) {
    // OpenMail hides both lists but does not touch the tab marks, so the mark still tells which
    // list the mail came from. If the mark is missing, the system list is shown.
    GameObject* personalMark = Child(kMailPersonalMark);
    const bool personal = personalMark && personalMark->activeSelf();
    SetActive(personal ? kMailPersonalList : kMailSystemList, true);
    SetActive(kMailContent, false);
}

void LobbyController::OnUserMessage(const ParamObject& extParams) {
    FillMailList(extParams, true);
}

void LobbyController::OnAdminMessage(const ParamObject& extParams) {
    FillMailList(extParams, false);
}

void LobbyController::FillMailList(const ParamObject& extParams, bool personal) {
    if (!m_ScreenObject) return;
    const auto mails = extParams.GetParamArray(personal ? "user_message" : "admin_message");
    GameObject* gridObject = Child(personal ? kMailPersonalGrid : kMailSystemGrid);
    GameObject* rowTemplate = Child(personal ? kMailPersonalRow : kMailSystemRow);
    // Checked before the grid is cleared, so a missing template leaves the old rows in place.
    if (gridObject == nullptr || rowTemplate == nullptr) return;
    ClearGridChild(gridObject->transform());
    auto* grid = gridObject->GetComponent<platform::ui::Grid>();
    // An answer without the array counts as an empty list: the grid has been cleared and stays
    // empty.
    const size_t count = mails ? mails->Size() : 0;
    for (size_t i = 0; i < count; ++i) {
        const auto mail = mails->GetParamObject(i);
        if (!mail) continue;
        GameObject* row = platform::Instantiate(*rowTemplate, gridObject->transform());
        // A failed copy ends the fill, whereas an entry that is no object only skips its own row.
        if (row == nullptr) break;
        const char* icon = mail->GetInt("is_read") == 1 ? kRead : kUnread;
        // For personal mail the gift icon takes precedence over the read state; system mail never
        // gets it.
        if (personal && mail->GetInt("is_gift") == 1) icon = kGift;
        if (auto* sprite = IconOf(row)) sprite->spriteName = icon;
        // The id travels as the object's name, and ItemEmailOnClick parses it back from there.
        row->SetName(std::to_string(mail->GetInt("id")));
        SetLabelOn(ChildOf(row, "0"), mail->GetUtfString("title"));
        SetLabelOn(ChildOf(row, "1"), FormatMoney::Instance().formatDate(mail->GetLong("gen_date"),
                                                                         "yyyy-MM-dd hh:mm:ss"));
        // The row carries the mail's full text, which OpenMail copies to the content view without
        // asking the server.
        SetLabelOn(ChildOf(row, "3"), mail->GetUtfString("content"));
        platform::ui::EventListener::Get(row)->onClick = [this, personal](GameObject* go) {
            if (personal)
                ItemEmailOnClick(go);
            else
                ItemEmailAdminOnClick(go);
        };
        if (grid) grid->AddChild(row->transform());
        row->transform()->localScale = {1, 1, 1};
        // Activated last, once the texts, the icon and the click handler are in place.
        row->SetActive(true);
    }
}

// Returns the icon's name so that the caller can tell what the mail was before marking it as read.
// A row without an icon gives an empty string, which matches none of the states.
std::string LobbyController::OpenMail(GameObject* row) {
    SetLabel(kMailContent, LabelOf(ChildOf(row, "3")));
    SetActive(kMailPersonalList, false);
    SetActive(kMailSystemList, false);
    SetActive(kMailContent, true);
    auto* icon = IconOf(row);
    return icon ? icon->spriteName : std::string();
}

void LobbyController::ItemEmailOnClick(GameObject* go) {
    if (go == nullptr) return;
    const std::string icon = OpenMail(go);
    // A mail already read is only opened: it is neither reported nor counted a second time.
    if (icon != kUnread && icon != kGift) return;
    // IconOf cannot be null here, because without an icon OpenMail would have returned an empty
    // string and the check above would have left.
    IconOf(go)->spriteName = kRead;
    // If the name is not a number nothing is sent, but the mail is still counted as read.
    if (const auto id = ParseInt(go->name())) {
        ParamObject data;
        data.PutInt("id", *id);
        SendToZone("lobby.read_personal_message", data);
    }
    CountOneRead();
    if (icon == kGift) {
        // The gift is credited by the server; the balances are written again.
        Connector::QueueResponse("update_money_now");
        Connector::QueueResponse("update_diamond_now");
    }
}

void LobbyController::ItemEmailAdminOnClick(GameObject* go) {
    if (go == nullptr) return;
    // Only the unread icon passes, so opening the same mail again leaves the count alone.
    if (OpenMail(go) != kUnread) return;
    IconOf(go)->spriteName = kRead;
    CountOneRead();
}

// ---- Announcements ----

void LobbyController::OnPopUp(const ParamObject& extParams) {
    // The list is kept in a member because the delayed step and the later clicks read it. A newer
    // answer that arrives before the step runs replaces what it will show.
    list_popup = extParams.GetParamArray("list_popup");
    Delay(0.5f, [this] {
        if (!m_ScreenObject || !list_popup) return;
        // Starts from the first entry, even if an earlier list was left half shown.
        indexPopup = 0;
        linkPopupCurrent.clear();
        ShowPopup();
    });
}

void LobbyController::ShowPopup() {
    const size_t count = list_popup ? list_popup->Size() : 0;
    // The negative check comes before the cast, which would turn a negative index into a huge
    // unsigned value. An index equal to the count means that the last entry has been shown.
    if (!m_ScreenObject || indexPopup < 0 || static_cast<size_t>(indexPopup) >= count) {
        Fade(kPopupBoard, 0);
        return;
    }
    Fade(kPopupBoard, 1);
    // An entry that is no object shows empty, without a link.
    const auto popup = list_popup->GetParamObject(static_cast<size_t>(indexPopup));
    // Stands in for a missing entry. It is a named local because entry may refer to it until the
    // function ends.
    const ParamObject none;
    const ParamObject& entry = popup ? *popup : none;
    linkPopupCurrent = entry.GetUtfString("link");
    SetLabel(kPopupTitle, entry.GetUtfString("title"));
    SetLabel(kPopupContent, entry.GetUtfString("content"));
    SetActive(kPopupOk, HasLink(linkPopupCurrent));
    // Advanced only after the entry has been shown, so the next call moves on without knowing
    // whether OK or close was pressed.
    ++indexPopup;
}

void LobbyController::OKPopupOnClick(GameObject*) {
    // Without a link OK acts like close and moves on. With one it opens the link and leaves the
    // announcement up, so the close button is then what leads to the next.
    if (!HasLink(linkPopupCurrent)) {
        ShowPopup();
        return;
    }
    platform::services::Browser::Current().OpenUrl(linkPopupCurrent);
}

void LobbyController::ClosePopupOnClick(GameObject*) {
    ShowPopup();
}
