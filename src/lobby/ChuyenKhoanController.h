#pragma once

#include <optional>
#include <string_view>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"

// The transfer board: gold or diamonds to another player's account with a short message.
// The board checks that the form is complete and the amount a positive whole number; the
// game server checks the rest and answers with the new balances.
class ChuyenKhoanController : public platform::Component {
  public:
    const char* TypeName() const override { return "ChuyenKhoanController"; }

    // The account a transfer draws on ("type"): 0 gold, 1 diamonds, another none chosen.
    int typeMoney = -1;
    int money = 0;
    platform::Ref<platform::ui::TextInput> userNameInput;
    platform::Ref<platform::ui::TextInput> moneyInput;
    platform::Ref<platform::ui::TextInput> noidungInput;
    // The chosen account; its children 0, 1 and 2 carry the colours for gold, diamonds
    // and none.
    platform::Ref<platform::ui::Label> chonTkLabel;

    void OpenBoard();
    void CloseBoard();
    void UpdateUI();
    void ChonTK(platform::GameObject* go);
    // go the item picked, bg its list.
    void SelectTK(platform::GameObject* go, platform::GameObject* bg);
    void OkButton(platform::GameObject* sp);

    // A whole number in the int range, with white space around it and a sign allowed.
    static std::optional<int> ParseAmount(std::string_view text);

  protected:
    void Start() override;

  private:
    // Set once a transfer is sent, until the board opens again: a second tap during the
    // closing fade sends nothing.
    bool sent = false;
};
