/*
 * Places UI objects in canvas units and keeps the state behind text, buttons and input fields.
 * UiRect::Of climbs the parents to a canvas, or to a default box when there is none, and Place
 * fits each RectTransform into its parent's rectangle on the way back down. Rectangles are worked
 * out anew on each call from the shared screen size, so a new size takes effect at the next query.
 * The Describe methods hand each field to a Fields object under its name, while buttons and input
 * fields change through pointer and typing calls and report through events.
 */
#include "platform/ui/ui.h"

#include <algorithm>

#include "platform/core/log.h"
#include "platform/core/outside_text.h"
#include "platform/ui/text_layout.h"

namespace hy {
namespace {

// The index is the numeric value of TextAlign, since Text::Describe casts in both directions; the
// order here must match the enum.
constexpr const char* kAlignNames[] = {"UpperLeft",  "UpperCenter",  "UpperRight", "MiddleLeft", "MiddleCenter",
                                       "MiddleRight", "LowerLeft", "LowerCenter", "LowerRight"};

// The box every canvas-less object lays out in: the default reference canvas.
UiRect DefaultBox() {
    // Dividing by the smaller axis scale makes the box at least 1280 by 720: a 2560 by 1080 screen
    // has scale 1.5 and a box about 1706.7 by 720.
    const float s = Canvas::PointerScale();
    return {0.0f, 0.0f, static_cast<float>(Canvas::ScreenWidth()) / s, static_cast<float>(Canvas::ScreenHeight()) / s};
}

UiRect Place(const RectTransform& rt, const UiRect& parent) {
    const Vec2 aMin{parent.x + rt.anchorMin.x * parent.w, parent.y + rt.anchorMin.y * parent.h};
    const Vec2 aMax{parent.x + rt.anchorMax.x * parent.w, parent.y + rt.anchorMax.y * parent.h};
    // sizeDelta is added to the span between the anchors. With both anchors at 0.5 it is the whole
    // size; with anchors 0 and 1 in a parent 1000 wide, -20 gives 980.
    const Vec2 size{aMax.x - aMin.x + rt.sizeDelta.x, aMax.y - aMin.y + rt.sizeDelta.y};
    // The anchored position runs from the anchor point (between the anchors, at the
    // pivot's fraction) to the pivot.
    const Vec2 pivotAt{aMin.x + (aMax.x - aMin.x) * rt.pivot.x + rt.anchoredPosition.x,
                       aMin.y + (aMax.y - aMin.y) * rt.pivot.y + rt.anchoredPosition.y};
    // Steps back from the pivot to the rectangle's origin: a pivot at 500 with fraction 0.5 and
    // width 200 gives x = 400.
    return {pivotAt.x - rt.pivot.x * size.x, pivotAt.y - rt.pivot.y * size.y, size.x, size.y};
}

}  // namespace

// Canvas ---------------------------------------------------------------------

void Canvas::Describe(Fields& f) {
    f.Field("sortingOrder", sortingOrder);
    f.Field("referenceWidth", referenceWidth);
    f.Field("referenceHeight", referenceHeight);
}

float Canvas::ScaleFactor() const {
    const float sx = static_cast<float>(screenW_) / std::max(referenceWidth, 1.0f);
    const float sy = static_cast<float>(screenH_) / std::max(referenceHeight, 1.0f);
    // The smaller ratio lets the whole reference area fit on the screen, and the lower bound keeps
    // the division in Size defined.
    return std::max(std::min(sx, sy), 1e-4f);
}

Vec2 Canvas::Size() const {
    // The axis with room to spare comes out larger than the reference: 1280 by 720 on a 1920 by
    // 1200 screen has scale 1.5 and size 1280 by 800.
    const float s = ScaleFactor();
    return {static_cast<float>(screenW_) / s, static_cast<float>(screenH_) / s};
}

bool Canvas::Visible() const {
    return enabled() && gameObject() && gameObject()->activeInHierarchy() && !gameObject()->destroyRequested();
}

// The search starts at the object itself, so the nearest canvas wins; a null object gives null.
Canvas* Canvas::Of(const GameObject* obj) {
    for (; obj; obj = obj->parent())
        if (Canvas* c = obj->GetComponent<Canvas>()) return c;
    return nullptr;
}

void Canvas::SetScreenSize(int w, int h) {
    screenW_ = std::max(w, 1);
    screenH_ = std::max(h, 1);
}

float Canvas::PointerScale() {
    // Uses a fixed 1280 by 720 reference, whatever reference size a canvas has set.
    return std::max(std::min(static_cast<float>(screenW_) / 1280.0f, static_cast<float>(screenH_) / 720.0f), 1e-4f);
}

// RectTransform --------------------------------------------------------------

void RectTransform::Describe(Fields& f) {
    f.Field("anchorMin", anchorMin);
    f.Field("anchorMax", anchorMax);
    f.Field("pivot", pivot);
    f.Field("anchoredPosition", anchoredPosition);
    f.Field("sizeDelta", sizeDelta);
}

void RectTransform::CanvasRect(float& x, float& y, float& w, float& h) const {
    const UiRect r = UiRect::Of(gameObject());
    x = r.x;
    y = r.y;
    w = r.w;
    h = r.h;
}

UiRect UiRect::Of(const GameObject* obj) {
    if (!obj) return DefaultBox();
    // A canvas starts a new coordinate space at 0, 0, so its own RectTransform and its parents
    // have no effect. Below it, an object without a RectTransform takes its parent's rectangle
    // unchanged.
    if (const Canvas* c = obj->GetComponent<Canvas>()) {
        const Vec2 size = c->Size();
        return {0.0f, 0.0f, size.x, size.y};
    }
    const UiRect parent = obj->parent() ? Of(obj->parent()) : DefaultBox();
    const RectTransform* rt = obj->GetComponent<RectTransform>();
    return rt ? Place(*rt, parent) : parent;
}

// Image, Text -----------------------------------------------------------------

void Image::Describe(Fields& f) {
    f.Field("sprite", sprite);
    f.Field("color", color);
    f.Field("cornerRadius", cornerRadius);
    f.Field("preserveAspect", preserveAspect);
    f.Field("shadow", shadow);
    f.Field("outlineColor", outlineColor);
    f.Field("outlineWidth", outlineWidth);
}

void Text::Describe(Fields& f) {
    f.Field("text", text);
    f.Field("fontSize", fontSize);
    f.Field("color", color);
    // The alignment travels as its name; an unknown name keeps the current one.
    std::string align = kAlignNames[static_cast<int>(alignment)];
    // The field call may replace the name, so the loop below turns it back into the enum; an
    // unchanged name maps to the same value.
    f.Field("alignment", align);
    bool known = false;
    for (int i = 0; i < 9; ++i) {
        if (align == kAlignNames[i]) {
            alignment = static_cast<TextAlign>(i);
            known = true;
        }
    }
    if (!known) Log::Warn("Text: unknown alignment " + QuoteForMessage(align) + " (UpperLeft ... LowerRight)");
    f.Field("bold", bold);
    f.Field("wrap", wrap);
    f.Field("shadow", shadow);
    f.Field("lineSpacing", lineSpacing);
}

int Text::LineCount() const {
    const UiRect r = UiRect::Of(gameObject());
    // Only the width of the rectangle matters here; lines that overflow its height are counted
    // too.
    return static_cast<int>(text::LayOut(text, fontSize, bold, r.w, wrap).lines.size());
}

// Button ----------------------------------------------------------------------

void Button::Describe(Fields& f) {
    f.Field("onPress", onPress);
    f.Field("onRelease", onRelease);
    f.Field("interactable", interactable);
    f.Field("normalColor", normalColor);
    f.Field("pressedColor", pressedColor);
    f.Field("disabledColor", disabledColor);
    f.Field("shortcuts", shortcuts);
}

void Button::OnDisable() {
    // A hidden button lets go, so no control stays held behind a closed dialog.
    if (holders_.empty()) return;
    // Cleared before the event, so a handler already finds the button free. onRelease fires once,
    // however many pointers held it.
    holders_.clear();
    onRelease.Invoke();
}

bool Button::HeldBy(int pointer) const {
    return std::find(holders_.begin(), holders_.end(), pointer) != holders_.end();
}

void Button::PointerDown(int pointer) {
    // A repeated press by the same pointer is ignored, which keeps each pointer in the list at
    // most once.
    if (!interactable || HeldBy(pointer)) return;
    holders_.push_back(pointer);
    // Only the first holder fires onPress. If pointers 1 and 2 press and 1 lifts, the button stays
    // held until 2 lifts.
    if (holders_.size() == 1) onPress.Invoke();
}

void Button::PointerUp(int pointer) {
    // `interactable` is not checked here, so a pointer that pressed earlier can still release a
    // button that has since been disabled.
    auto it = std::find(holders_.begin(), holders_.end(), pointer);
    if (it == holders_.end()) return;
    holders_.erase(it);
    if (holders_.empty()) onRelease.Invoke();
}

Color Button::StateColor() const {
    if (!interactable) return disabledColor;
    return IsPressed() ? pressedColor : normalColor;
}

// InputField --------------------------------------------------------------------

void InputField::Describe(Fields& f) {
    f.Field("text", text);
    f.Field("placeholder", placeholder);
    f.Field("characterLimit", characterLimit);
    f.Field("onEndEdit", onEndEdit);
    f.Field("fontSize", fontSize);
    f.Field("textColor", textColor);
}

// Focus is dropped without onEndEdit, unlike in EndEdit.
void InputField::OnDisable() { focused = false; }

void InputField::Type(std::string_view utf8) {
    if (!focused) return;
    size_t count = text::CountCharacters(text);
    size_t i = 0;
    while (i < utf8.size()) {
        const unsigned char lead = static_cast<unsigned char>(utf8[i]);
        // The lead byte gives the length of the character: 0xC3 shifted by 5 is 6, so two bytes. A
        // byte that fits no pattern is taken alone, so the loop always advances.
        size_t len = lead < 0x80 ? 1 : (lead >> 5) == 0x6 ? 2 : (lead >> 4) == 0xE ? 3 : (lead >> 3) == 0x1E ? 4 : 1;
        // A sequence cut off at the end of the input is shortened to the bytes that are there.
        len = std::min(len, utf8.size() - i);
        const bool control = lead < 0x20 || lead == 0x7F;
        if (!control) {
            // The limit counts characters, not bytes, and zero or less means no limit. Control
            // characters are skipped and do not count.
            if (characterLimit > 0 && count >= static_cast<size_t>(characterLimit)) break;
            text.append(utf8.substr(i, len));
            ++count;
        }
        i += len;
    }
}

void InputField::Backspace() {
    // Removes a whole character, so "é" goes in one step; empty text yields 0 bytes and stays
    // empty.
    if (focused) text.resize(text.size() - text::LastCharacterBytes(text));
}

void InputField::Focus() { focused = true; }

void InputField::EndEdit() {
    if (!focused) return;
    // Focus is cleared first, so a handler that calls EndEdit again does not fire the event twice.
    focused = false;
    onEndEdit.Invoke();
}

}  // namespace hy
