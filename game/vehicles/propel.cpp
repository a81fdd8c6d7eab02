/*
 * Animates a rotor by switching one sprite off and the next on, reversing direction at both ends
 * of the list.
 */
#include "game/vehicles/propel.h"

#include "platform/core/fields.h"
#include "platform/core/time.h"
#include "platform/render/render.h"

namespace game {

void PropelScript::Describe(hy::Fields& f) { f.Field("propelSprites", propelSprites); }

void PropelScript::OnStart() {
    timeSpriteVisible = 0.0f;
    counter = 0;
    switcher = 1;
    timeStartTimeSpriteVisible = static_cast<float>(hy::Time::time);
    Show(0, true);
}

void PropelScript::OnFrame() {
    const auto last = static_cast<int32_t>(propelSprites.size()) - 1;
    if (last < 1) return;  // one picture (or none): nothing to step through
    const auto now = static_cast<float>(hy::Time::time);
    // With a delay of 0, a frame in which game time has not advanced still keeps its picture.
    if (now - timeStartTimeSpriteVisible <= timeSpriteVisible) return;
    Show(counter, false);
    counter += switcher;
    // With three pictures, a step from 2 gives 3, which is set back to 2 and shown again; a step
    // from 0 gives -1, which becomes 1.
    if (counter > last) {
        switcher = -1;
        counter = last;
    } else if (counter < 0) {
        counter = 1;
        switcher = 1;
    }
    Show(counter, true);
    timeStartTimeSpriteVisible = now;
}

void PropelScript::Show(int32_t index, bool on) {
    if (index < 0 || index >= static_cast<int32_t>(propelSprites.size())) return;
    if (hy::SpriteRenderer* picture = propelSprites[static_cast<size_t>(index)].Get()) picture->SetEnabled(on);
}

}  // namespace game
