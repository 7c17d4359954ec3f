/*
 * Enters layout, scrolling and animation components into the shared ComponentRegistry under string
 * names. Each Register call starts a builder chain that ties names to data members (Field), setter
 * functions (Property) or member functions (Method). The strings are separate from the C++
 * identifiers, so renaming a member in code leaves its registered name as it was.
 */
#include "platform/resources/ComponentRegistry.h"
#include "platform/ui/Animator.h"
#include "platform/ui/Grid.h"
#include "platform/ui/ScrollView.h"
#include "platform/ui/SkeletonAnimation.h"
#include "platform/ui/Slider.h"
#include "platform/ui/Sprite.h"
#include "platform/ui/SpriteAnimation.h"
#include "platform/ui/Table.h"
#include "platform/ui/UiComponents.h"

namespace platform::ui {

void RegisterLayoutComponents() {
    auto& registry = ComponentRegistry::Instance();
    // repositionNow is bound as a data member and Reposition as a method, so the two are entries
    // of different kinds.
    registry.Register<Grid>("Grid")
        .Field("arrangement", &Grid::arrangement)
        .Field("cellWidth", &Grid::cellWidth)
        .Field("cellHeight", &Grid::cellHeight)
        .Field("maxPerLine", &Grid::maxPerLine)
        .Field("sorted", &Grid::sorted)
        .Field("hideInactive", &Grid::hideInactive)
        .Field("repositionNow", &Grid::repositionNow)
        .Field("onReposition", &Grid::onReposition)
        .Method("Reposition", &Grid::Reposition);
    // The entries that Grid has too are bound again, since each chain covers one type; a field
    // added to both classes needs a line in both chains.
    registry.Register<Table>("Table")
        .Field("columns", &Table::columns)
        .Field("padding", &Table::padding)
        .Field("sorted", &Table::sorted)
        .Field("hideInactive", &Table::hideInactive)
        .Field("repositionNow", &Table::repositionNow)
        .Method("Reposition", &Table::Reposition);
    registry.Register<ScrollView>("ScrollView")
        .Field("movement", &ScrollView::movement)
        .Field("restrictWithinPanel", &ScrollView::restrictWithinPanel)
        .Field("horizontalScrollBar", &ScrollView::horizontalScrollBar)
        .Field("verticalScrollBar", &ScrollView::verticalScrollBar)
        .Method("ResetPosition", &ScrollView::ResetPosition)
        .Method("RestrictWithinBounds", &ScrollView::RestrictWithinBounds);
    // value goes through a setter instead of a member pointer, so whatever SetValueWithoutNotify
    // does with a number applies here too; a plain Field would bypass it.
    registry.Register<Slider>("Slider")
        .Property<float>("value", [](Slider& s, float v) { s.SetValueWithoutNotify(v); })
        .Field("foreground", &Slider::foreground)
        .Field("thumb", &Slider::thumb)
        .Field("direction", &Slider::direction)
        .Field("onChange", &Slider::onChange);
    registry.Register<SpriteAnimation>("SpriteAnimation")
        .Field("frames", &SpriteAnimation::frames)
        .Field("namePrefix", &SpriteAnimation::namePrefix)
        .Field("frameCount", &SpriteAnimation::frameCount)
        .Field("framesPerSecond", &SpriteAnimation::framesPerSecond)
        .Field("loop", &SpriteAnimation::loop)
        .Field("playOnStart", &SpriteAnimation::playOnStart)
        .Method("Play", &SpriteAnimation::Play)
        .Method("Pause", &SpriteAnimation::Pause)
        .Method("Reset", &SpriteAnimation::Reset);
    // Animator and SkeletonAnimation bind data only; neither chain has a Method entry.
    registry.Register<Animator>("Animator")
        .Field("states", &Animator::states)
        .Field("transitions", &Animator::transitions)
        .Field("defaultState", &Animator::defaultState);
    registry.Register<SkeletonAnimation>("SkeletonAnimation")
        .Field("animations", &SkeletonAnimation::animations)
        .Field("timeScale", &SkeletonAnimation::timeScale)
        .Field("animationName", &SkeletonAnimation::animationName)
        .Field("loop", &SkeletonAnimation::loop);
}

}  // namespace platform::ui
