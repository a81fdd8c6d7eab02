/*
 * Throws copies of a prefab out in a fixed fan and removes those that fall too far. Direction,
 * speed, turn and spin all follow from the piece's index, with no random numbers. DebrisScript, on
 * a piece that carries it, notes the starting height and compares against it each frame.
 */
#include "game/scenery/debris.h"

#include <cmath>

#include "platform/app/app.h"
#include "platform/core/log.h"
#include "platform/core/scene.h"
#include "platform/core/scene_loader.h"
#include "platform/physics/physics.h"

namespace game {

void ScatterDebris(const std::string& prefab, hy::Vec2 centre, int pieces, float speed) {
    if (prefab.empty() || pieces <= 0 || !hy::App::Exists() || !hy::App::Current().scene()) return;
    hy::Scene& scene = *hy::App::Current().scene();
    constexpr float kPi = 3.14159265f;
    for (int i = 0; i < pieces; ++i) {
        // An even fan from 25 degrees above the right to 25 above the left; the speeds
        // vary piece by piece so they do not land in a row.
        const float t = pieces > 1 ? static_cast<float>(i) / static_cast<float>(pieces - 1) : 0.5f;
        // Six pieces leave at 25, 51, 77, 103, 129 and 155 degrees; a single one goes straight up.
        const float angle = (25.0f + 130.0f * t) * kPi / 180.0f;
        // With six pieces the factors run 0.55, 0.925, 0.85, 0.775, 0.7, 0.625, so the full speed
        // is never quite reached.
        const float v = speed * (0.55f + 0.45f * static_cast<float>((i * 5) % pieces) / static_cast<float>(pieces));
        const hy::Vec2 offset{0.2f * std::cos(angle), 0.2f * std::sin(angle)};
        std::string error;
        hy::GameObject* piece =
            hy::SceneLoader::Instantiate(scene, prefab, {centre.x + offset.x, centre.y + offset.y}, prefab, error);
        if (!piece) {
            hy::Log::Warn("debris '" + prefab + "' not thrown: " + error);
            // The same prefab would be tried for the remaining pieces too, so one warning is
            // enough.
            return;
        }
        piece->transform().SetRotation(static_cast<float>((i * 47) % 360));
        if (hy::Rigidbody* body = piece->GetComponent<hy::Rigidbody>()) {
            body->SetVelocity({v * std::cos(angle), v * std::sin(angle)});
            body->SetAngularVelocity((i % 2 ? 1.0f : -1.0f) * (240.0f + 120.0f * static_cast<float>(i % 3)));
        }
    }
}

void DebrisScript::OnStart() { thrownAtY_ = transform().Position().y; }

void DebrisScript::OnFrame() {
    if (transform().Position().y < thrownAtY_ - kKillDepth) gameObject()->scene()->Destroy(gameObject());
}

}  // namespace game
