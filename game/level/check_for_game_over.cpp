#include "game/level/check_for_game_over.h"

#include "game/hud/touch_manager.h"
#include "platform/app/app.h"
#include "platform/app/time.h"
#include "platform/core/log.h"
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
    if (WritesExtraMessage()) hy::Log::Info("tahan jotain uutta koodia");
    const std::string scene = TouchManagerScript::LevelSceneName(WorldNumber, LevelNumber);
    if (!IsGameOver && hy::App::Exists()) hy::App::Current().ReportFail("contact-limit");
    hy::SceneManager::LoadScene(scene);
    IsGameOver = true;
    hy::Log::Info("GameOver!");
}

void CheckForGameOver2D::OnCollisionStay(const hy::Collision&) { AddContactStep(); }

}  // namespace game
