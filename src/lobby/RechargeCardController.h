#pragma once

#include <cstddef>
#include <vector>

#include "platform/scene/Component.h"
#include "platform/scene/Object.h"
#include "platform/ui/Label.h"
#include "platform/ui/TextInput.h"

// The top-up board: the player sends the code and serial of a phone scratch card with its
// carrier and face value; the game server credits the balance. The carrier and value
// lists are the template's; each item's name is the number it stands for (a carrier code,
// or a face value in đồng).
class RechargeCardController : public platform::Component {
  public:
    const char* TypeName() const override { return "RechargeCardController"; }

    // Card codes and serials are shorter than this only when mistyped.
    static constexpr size_t kMinCodeLength = 9;

    platform::Ref<platform::ui::Label> nhaMangLabel;
    platform::Ref<platform::ui::Label> menhGiaLabel;
    int mTelco = 0;
    // The chosen face value in đồng; 0 while none is chosen.
    int mPriceTelcoType = 0;
    platform::Ref<platform::ui::TextInput> InputCode;
    platform::Ref<platform::ui::TextInput> InputSeri;
    // The rate rows: price label child 0, gold label child 1.
    std::vector<platform::Ref<platform::GameObject>> listIAPRate;
    // The carrier and face-value lists: none stays open once the board opens or closes.
    std::vector<platform::Ref<platform::GameObject>> dropLists;

    void OpenBoard();
    void CloseBoard();
    void UpdateUI();
    void SetPriceIAP();
    // Opens or closes a list.
    void ChonItemOnClick(platform::GameObject* go);
    // go1 the list, go2 the item picked from it.
    void SelectNhaMang(platform::GameObject* go1, platform::GameObject* go2);
    void SelectMenhGia(platform::GameObject* go1, platform::GameObject* go2);
    void OkButton();

  private:
    void CloseLists();
};
