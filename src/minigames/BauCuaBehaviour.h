#pragma once

#include "platform/scene/Component.h"
#include "platform/scene/GameObject.h"
#include "platform/scene/Object.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Label.h"
#include "platform/ui/Texture.h"

// The root of the Bầu Cua panel: where the controller finds the parts of its board. The
// template sets every reference.
class BauCuaBehaviour : public platform::Component {
  public:
    const char* TypeName() const override { return "BauCuaBehaviour"; }

    // Six betting areas in symbol order: child 0 the player's own bet, child 1 the total.
    platform::Ref<platform::GameObject> cuaDat;
    // History rows; row r holds the three faces as children 0, 1, 2.
    platform::Ref<platform::GameObject> historyMatch;
    // Six face pictures in symbol order, the source of every face shown.
    platform::Ref<platform::GameObject> listTextureItems;
    // The plate under the bowl that holds the three dice pictures.
    platform::Ref<platform::GameObject> parentTextureDice;
    // The chips: child 0 the selected mark, child 1 the amount; named by their amount.
    platform::Ref<platform::GameObject> listBtBet;
    platform::Ref<platform::ui::Label> lbIdMatch;
    platform::Ref<platform::ui::Label> lbTimeRemain;
    platform::Ref<platform::ui::Label> lbNoti;
    // The symbol buttons, named "0" to "5"; child 2 the x2 mark, child 3 the x3 mark.
    platform::Ref<platform::GameObject> btNai, btBau, btGa, btCa, btCua, btTom;
    platform::Ref<platform::GameObject> btClose;
    platform::Ref<platform::GameObject> btRule, btCloseRule;
    platform::Ref<platform::GameObject> boardRule;
    platform::Ref<platform::ui::Texture> textureDice1, textureDice2, textureDice3;
    // The bowl: "BauCuaMoBat" lifts it, "BauCuaAnim" shakes it, bool "reset".
    platform::Ref<platform::ui::Animator> animXocDia;
};
