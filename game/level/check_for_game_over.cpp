#include "game/level/check_for_game_over.h"

#include "game/controls/controls.h"
#include "game/level/lap_time_manager.h"
#include "platform/app/app.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
#include "platform/prefs/prefs.h"

namespace game {

void GameOverDetector::Describe(hy::Fields& f) {
    f.Field("CollisionDuration", CollisionDuration);
    f.Field("TimeToGameOver", TimeToGameOver);
    f.Field("IsGameOver", IsGameOver);
}

void GameOverDetector::OnCreate() {
    WorldNumber = hy::Prefs::GetInt("WorldNumber", 1);
    LevelNumber = hy::Prefs::GetInt("LevelNumber", 1);
}

void GameOverDetector::AddContactStep() {
    CollisionDuration += hy::Time::fixedDeltaTime;
    if (CollisionDuration < TimeToGameOver) return;
    if (IsGameOver) return;  // the level has already ended
    if (WritesExtraMessage()) hy::Log::Info("tahan jotain uutta koodia");
    IsGameOver = true;
    hy::Log::Info("GameOver!");
    // In a level the fail dialog tells the player what happened; its "again" button
    // restarts the level. A scene without the HUD restarts the level at once.
    Controls* touch = nullptr;
    if (hy::GameObject* go = hy::FindObject("TouchManager")) touch = go->GetComponent<Controls>();
    if (touch) {
        if (!touch->LevelCompleted) touch->LoadFailDlg();
        return;
    }
    if (hy::App::Exists()) hy::App::Current().ReportFail("contact-limit");
    hy::SceneManager::LoadScene(LapTimeManagerScript::LevelSceneName(WorldNumber, LevelNumber));
}

void CheckForGameOver2D::OnCollisionStay(const hy::Collision&) { AddContactStep(); }

}  // namespace game
