#pragma once

#include <optional>
#include <string>

#include "platform/net/RoomHandle.h"
#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/TextInput.h"
#include "platform/ui/TextList.h"

// The one-line input of a table's chat box: a confirmed line is sent to the table room
// as "game.chat" type 0 with its markup removed; the lines shown come back as "chat".
class ChatInputExtension : public platform::Component {
  public:
    const char* TypeName() const override { return "ChatInputExtension"; }

    static constexpr size_t kMaxLength = 200;

    platform::Ref<platform::ui::TextList> textList;
    bool fillWithDummyData = false;
    platform::Ref<platform::ui::TextInput> mInput;
    std::optional<platform::net::RoomHandle> mRoomChat;

    void SetRoomChat(const platform::net::RoomHandle& roomChat) { mRoomChat = roomChat; }
    void OnSubmit();
    // Appends one line that is formatted already.
    void AddMessage(const std::string& message);

    // Length in 16-bit units, as the limit counts it.
    static size_t Utf16Length(std::string_view text);

  protected:
    void Awake() override;
};
