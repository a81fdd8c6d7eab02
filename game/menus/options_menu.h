// The options panel of the main menu: controls by keyboard or by on-screen buttons,
// full screen, and the key bindings (or the game controller's buttons) with a reset to
// the defaults.
#pragma once
#include <vector>

#include "platform/core/types.h"

#include "platform/core/object.h"

namespace hy {
class Text;
}

namespace game {

/// Preference keys of the options (values 0 or 1; missing: the platform's own choice).
inline constexpr const char* kPrefTouchControls = "OptionTouchControls";
inline constexpr const char* kPrefFullScreen = "OptionFullScreen";

/// Applies the stored options (controls, full screen, key bindings); the main menu
/// calls it at creation. Options given on the command line are never turned off.
void ApplyStoredOptions();

/// On the options panel object (inactive while closed). The key rows are parallel to
/// KeyBindings::kActions: pressing a row waits for the next key, Esc cancels.
class OptionsMenu : public hy::Behaviour {
    HY_COMPONENT(OptionsMenu)
public:
    hy::Ref<hy::Text> LblControls;
    hy::Ref<hy::Text> LblFullScreen;
    /// Action names of the key rows (filled from the bindings table).
    std::vector<hy::Ref<hy::Text>> ListOfActionLabels;
    /// The key each row is on.
    std::vector<hy::Ref<hy::Text>> ListOfKeyLabels;
    /// The line under the rows: what to do, or which key is awaited.
    hy::Ref<hy::Text> LblHint;
    /// The keys that cannot be moved (vehicle digits, Esc, F11), on one line.
    hy::Ref<hy::Text> LblFixedKeys;
    /// The title over the rows; pressing it switches the rows between the keyboard's keys
    /// and the game controller's buttons.
    hy::Ref<hy::Text> LblKeysTitle;
    /// Colour of a key row's button while it waits for a key.
    hy::Color WaitingColor{0.95f, 0.6f, 0.12f, 1.0f};

    void Describe(hy::Fields& f) override;
    void OnEnable() override;
    void OnFrame() override;

    void BtnControlsPressed();
    void BtnFullScreenPressed();
    /// Row `row` (0-based) waits for a key.
    void BtnBindPressed(int row);
    void BtnResetKeysPressed();
    void BtnKeysTitlePressed();
    void BtnClosePressed();

    void Open();
    void Close();
    bool IsOpen() const;
    /// The row waiting for a key (or a controller button), or -1.
    int capturing() const { return capturing_; }
    /// Whether the rows show the controller's buttons.
    bool showsController() const { return controller_; }
    /// The back button: stops waiting for a key, else closes the panel. Returns
    /// whether the press was used.
    bool HandleBack();

private:
    void Refresh();
    int capturing_ = -1;
    bool controller_ = false;
    // The key buttons' own colours, kept while one of them shows WaitingColor.
    std::vector<hy::Color> keyButtonColors_;
};

}  // namespace game
