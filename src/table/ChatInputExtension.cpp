/*
 * Takes a submitted line from the text input, strips its markup, checks its length and sends it to
 * the room. Sending does not add the line to the list; that happens through AddMessage.
 */
#include "table/ChatInputExtension.h"

#include "core/Config.h"
#include "core/Connector.h"
#include "core/SystemDialogController.h"
#include "platform/scene/GameObject.h"
#include "platform/ui/Markup.h"

void ChatInputExtension::Awake() {
    mInput = gameObject()->GetComponent<platform::ui::TextInput>();
    if (auto* input = mInput.Get()) input->onSubmit = [this] { OnSubmit(); };
}

// Walks the UTF-8 text character by character: a two-byte letter counts as 1, a four-byte emoji as
// 2.
size_t ChatInputExtension::Utf16Length(std::string_view text) {
    size_t units = 0;
    for (size_t i = 0; i < text.size();) {
        const size_t next = platform::ui::Utf8Next(text, i);
        // Four bytes carry a character beyond the 16-bit range: a surrogate pair.
        units += next - i == 4 ? 2 : 1;
        i = next;
    }
    return units;
}

void ChatInputExtension::OnSubmit() {
    auto* input = mInput.Get();
    if (!textList || input == nullptr) return;
    const std::string message = platform::ui::StripTags(input->value());
    // A line that was nothing but tags ends here too, and the input keeps its text.
    if (message.empty()) return;
    // Exactly 200 units still pass. A line that is too long is also cleared from the input below,
    // just like a sent one.
    if (Utf16Length(message) > kMaxLength) {
        SystemDialogController::Instance().ShowSysDialog("Tin nhắn không được vượt quá 200 ký tự!",
                                                         3);
    } else {
        platform::net::ParamObject data;
        data.PutInt("type", 0);
        data.PutUtfString("message", message);
        data.PutUtfString("user_name", Config::__USER_NAME__);
        data.PutUtfString("nick_name", Config::__NICK_NAME__);
        Connector::Instance().SendMessage("game.chat", data, mRoomChat, false);
    }
    input->SetValue("");
    input->SetSelected(false);
}

void ChatInputExtension::AddMessage(const std::string& message) {
    if (auto* list = textList.Get()) list->Add(message);
}
