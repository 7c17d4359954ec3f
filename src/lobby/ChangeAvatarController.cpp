/*
 * Opens the picker through the shared Tarvel instance, or does nothing without one.
 */
#include "lobby/ChangeAvatarController.h"

#include "lobby/Tarvel.h"

void ChangeAvatarController::ChangeAvatar() {
    if (Tarvel::Instance) Tarvel::Instance->Show("Select Avatar Image", "avatar_upload.jpg", 2048);
}
