/*
 * Decides when to ask for the player's age and turns the typed text into a stored number. Every
 * frame the screen polls the consent form, and once consent is there it schedules its own
 * appearance. The OK button sends the field through ParseAgeEntry, and only an accepted age sets
 * IsAgeSet, which ends the polling for good.
 */
#include "game/consent/age_screen.h"

#include <charconv>
#include <cstdint>

#include "game/consent/consent.h"
#include "platform/core/scheduler.h"
#include "platform/prefs/prefs.h"
#include "platform/ui/ui.h"

namespace game {

AgeEntry ParseAgeEntry(std::string_view text) {
    auto blank = [](char c) { return c == ' ' || c == '\t' || c == '\n' || c == '\r' || c == '\v' || c == '\f'; };
    while (!text.empty() && blank(text.front())) text.remove_prefix(1);
    while (!text.empty() && blank(text.back())) text.remove_suffix(1);
    // The sign is taken off by hand because from_chars does not accept a leading '+'.
    bool negative = false;
    if (!text.empty() && (text.front() == '+' || text.front() == '-')) {
        negative = text.front() == '-';
        text.remove_prefix(1);
    }
    if (text.empty()) return {};
    // Also refuses a second sign: "--5" arrives here as "-5", which from_chars would read as a
    // number.
    for (char c : text)
        if (c < '0' || c > '9') return {};
    // Read the magnitude in 64 bits so "-2147483648" fits; longer numbers are out of range.
    int64_t magnitude = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), magnitude);
    if (ec != std::errc() || end != text.data() + text.size()) return {};
    const int64_t value = negative ? -magnitude : magnitude;
    // "2147483648" is refused here, while "-2147483648" passes. "-0" becomes 0 and counts as an
    // age.
    if (value < INT32_MIN || value > INT32_MAX) return {};
    if (value < 0) return {AgeEntry::Kind::Negative, static_cast<int32_t>(value)};
    return {AgeEntry::Kind::Age, static_cast<int32_t>(value)};
}

void AgeScreen2::Describe(hy::Fields& f) {
    f.Field("canvAgeScreen", canvAgeScreen);
    f.Field("isVisible", isVisible);
    f.Field("btnOK", btnOK);
    f.Field("txtBtnOK", txtBtnOK);
    f.Field("fieldAge", fieldAge);
    f.Field("consent1", consent1);
    f.Handler("BtnOk", &AgeScreen2::BtnOk);
    f.Handler("ShowThisCanvas", &AgeScreen2::ShowThisCanvas);
    f.Handler("HideThisCanvas", &AgeScreen2::HideThisCanvas);
    f.Handler("TestIfAgeIsSet", &AgeScreen2::TestIfAgeIsSet);
}

void AgeScreen2::OnCreate() {
    if (canvAgeScreen) HideThisCanvas();
    IsAgeSet = hy::Prefs::GetInt("IsAgeSet", 0) == 1;
}

void AgeScreen2::OnStart() {
    if (fieldAge) fieldAge->text.clear();
}

void AgeScreen2::OnFrame() { TestIfAgeIsSet(); }

void AgeScreen2::TestIfAgeIsSet() {
    // isVisible and showPending_ stop a new wait from being queued on each frame while the screen
    // is up or on its way.
    if (IsAgeSet || isVisible || showPending_ || !consent1 || consent1->consentIsSet != 1) return;
    showPending_ = true;
    hy::Scheduler::After(0.3f, this, [this] {
        showPending_ = false;
        // Tested again because an age may have been stored during the wait.
        if (!IsAgeSet) ShowThisCanvas();
    });
}

void AgeScreen2::ShowThisCanvas() {
    isVisible = true;
    if (canvAgeScreen) canvAgeScreen->SetActive(true);
}

// Hiding without a stored age is temporary: the next frame's test can start another wait and bring
// the screen back.
void AgeScreen2::HideThisCanvas() {
    isVisible = false;
    if (canvAgeScreen) canvAgeScreen->SetActive(false);
}

void AgeScreen2::BtnOk() {
    if (!fieldAge) return;
    const AgeEntry entry = ParseAgeEntry(fieldAge->text);
    switch (entry.kind) {
        case AgeEntry::Kind::Age:
            ageSet = entry.value;
            hy::Prefs::SetInt("IsAgeSet", 1);
            IsAgeSet = true;
            hy::Prefs::SetInt("Age", ageSet);
            HideThisCanvas();
            fieldAge->text.clear();
            break;
        case AgeEntry::Kind::Negative: break;  // stays in the field
        case AgeEntry::Kind::NotANumber: fieldAge->text.clear(); break;
    }
}

}  // namespace game
