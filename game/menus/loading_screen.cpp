/*
 * Looks the screen up by name on each call and keeps no pointer, so calls act on whichever object
 * is found then.
 */
#include "game/menus/loading_screen.h"

#include "platform/app/app.h"

namespace game {

void LoadingScreen::Show() {
    if (hy::GameObject* screen = hy::FindObject(kObjectName)) screen->SetActive(true);
}

void LoadingScreen::Hide() {
    if (hy::GameObject* screen = hy::FindObject(kObjectName)) screen->SetActive(false);
}

bool LoadingScreen::IsShown() {
    hy::GameObject* screen = hy::FindObject(kObjectName);
    return screen && screen->activeInHierarchy();
}

}  // namespace game
