#include "minigames/MoneyWinMiniGameController.h"

#include <utility>

#include "core/ResourceManager.h"
#include "minigames/WinPopupCountUp.h"
#include "platform/scene/Transform.h"

namespace {

constexpr int kSymbolCount = 6;  // Nai, Bau, Ga, Ca, Cua, Tom

// The picture of symbol id among the children of listItem; null when the server's id
// names no symbol or the child carries no texture.
const platform::ui::Texture* SymbolPicture(platform::GameObject* listItem, int id) {
    if (listItem == nullptr || id < 0 || id >= kSymbolCount) return nullptr;
    platform::Transform* items = listItem->transform();
    if (id >= items->childCount()) return nullptr;
    return items->GetChild(id)->gameObject()->GetComponent<platform::ui::Texture>();
}

}  // namespace

void MoneyWinMiniGameController::Open(const std::vector<int>& result, int64_t moneyWin) {
    if (moneyWin <= 0) return;
    platform::GameObject* popup =
        InstantiateOnUIPanel(MiniGameTemplatePath("BauCua", "BauCuaPanelWinMoney"));
    auto* show = popup ? popup->GetComponent<MoneyWinMiniGameController>() : nullptr;
    if (show == nullptr) return;
    const auto face = [&](size_t i) { return i < result.size() ? result[i] : -1; };
    show->ShowResult(face(0), face(1), face(2), moneyWin);
}

void MoneyWinMiniGameController::ShowResult(int dice1, int dice2, int dice3, int64_t moneyWin) {
    // A face that cannot be read keeps what its texture shows; the win is still counted.
    const auto showFace = [this](const platform::Ref<platform::ui::Texture>& face, int id) {
        const platform::ui::Texture* picture = SymbolPicture(listItem.Get(), id);
        if (face && picture != nullptr) face->CopyPictureFrom(*picture);
    };
    showFace(textureDice1, dice1);
    showFace(textureDice2, dice2);
    showFace(textureDice3, dice3);
    StartRoutine(ShowEffectMoneyLabel(labelMoney, 0, moneyWin, 2, "", "."));
}

platform::Routine MoneyWinMiniGameController::ShowEffectMoneyLabel(
    platform::Ref<platform::ui::Label> moneyLabel, int64_t money_old, int64_t money_change,
    float dTime, std::string, std::string spaceChar) {
    return CountWinThenRemove(gameObject(), std::move(moneyLabel), money_old, money_change, dTime,
                              std::move(spaceChar));
}
