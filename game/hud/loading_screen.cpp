/*
 * Switches the scene's loading screen on and off and delays a scene load until that screen has had
 * a frame to appear. ShowAndLoad leaves the request in a LoadingScreenLoad on the screen object,
 * whose OnFrame passes it on later.
 */
#include "game/hud/loading_screen.h"

#include "platform/app/app.h"
#include "platform/core/time.h"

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

void LoadingScreen::ShowAndLoad(const std::string& scene) {
    hy::GameObject* screen = hy::FindObject(kObjectName);
    if (screen) screen->SetActive(true);
    // A screen under an inactive parent stays hidden even after SetActive, so there is nothing to
    // wait for.
    if (!screen || !screen->activeInHierarchy()) {
        hy::SceneManager::LoadScene(scene);
        return;
    }
    LoadingScreenLoad* load = screen->GetComponent<LoadingScreenLoad>();
    if (!load) load = screen->AddComponent<LoadingScreenLoad>();
    // Asked again for the same scene (every step of a contact, say): the screen has been
    // up since the first call, so that call's frame counts.
    if (load->scene == scene) return;
    load->scene = scene;
    load->shownInFrame = hy::Time::frameCount;
}

std::string LoadingScreen::WaitingScene() {
    hy::GameObject* screen = hy::FindObject(kObjectName);
    const LoadingScreenLoad* load = screen ? screen->GetComponent<LoadingScreenLoad>() : nullptr;
    return load ? load->scene : std::string();
}

void LoadingScreenLoad::OnFrame() {
    // Shown in frame 100, the load is asked for in frame 101 at the earliest.
    if (scene.empty() || hy::Time::frameCount <= shownInFrame) return;
    hy::SceneManager::LoadScene(scene);
    // Emptying the name keeps later frames from asking again.
    scene.clear();
}

}  // namespace game
