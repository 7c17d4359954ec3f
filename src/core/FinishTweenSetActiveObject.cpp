/*
 * Switches the referenced object on when the event fires; an empty reference is passed over.
 */
#include "core/FinishTweenSetActiveObject.h"

void FinishTweenSetActiveObject::OnFinished() {
    if (platform::GameObject* object = target.Get()) object->SetActive(true);
}
