// UI canvas and widgets. Positions are in reference units of a 1280x720 canvas that is
// scaled to the window; each widget's RectTransform anchors it to its parent's box.
//
// Scaling: a canvas is scaled by the smaller of (window width / reference width) and
// (window height / reference height), so the reference box always fits and the canvas
// grows in the other direction (a 1920x720 window gives a 1920x720 canvas, a 1280x1024
// window a 1280x1024 one). Anchors follow the canvas's edges.
//
// Pointer positions (InputEvent::position) are in units of the default 1280x720
// reference canvas, origin at the bottom-left, y up, the same as CanvasRect.
#pragma once
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"

namespace hy {

/// A root of UI. Scene fields: "sortingOrder" (higher on top), "referenceWidth",
/// "referenceHeight". Hiding the canvas object hides and disables everything under it.
class Canvas : public Component {
    HY_COMPONENT(Canvas)
public:
    void Describe(Fields& f) override;
    int sortingOrder = 0;
    float referenceWidth = 1280.0f;
    float referenceHeight = 720.0f;

    /// Window pixels per reference unit on the current screen.
    float ScaleFactor() const;
    /// The canvas box in reference units (origin bottom-left): at least the reference size.
    Vec2 Size() const;
    /// Whether this canvas draws and takes input (enabled, its object active).
    bool Visible() const;
    /// The canvas an object draws on: the nearest Canvas on it or an ancestor, or null.
    static Canvas* Of(const GameObject* obj);

    /// The screen size UI layout uses, in pixels. The SDL back end sets it each frame;
    /// headless runs and tests keep 1280x720 unless they set another.
    static void SetScreenSize(int w, int h);
    static int ScreenWidth() { return screenW_; }
    static int ScreenHeight() { return screenH_; }
    /// Window pixels per unit of pointer positions (the default 1280x720 reference).
    static float PointerScale();

private:
    static inline int screenW_ = 1280;
    static inline int screenH_ = 720;
};

/// Place and size of a UI element: "anchorMin"/"anchorMax" (0..1 of the parent box),
/// "pivot" (0..1 of its own box), "anchoredPosition" (from the anchor to the pivot, in
/// reference units), "sizeDelta" (size when the anchors meet). Slot (80, -40) with
/// anchors (0, 1) is 80 right and 40 down from the top-left corner.
class RectTransform : public Component {
    HY_COMPONENT(RectTransform)
public:
    void Describe(Fields& f) override;
    Vec2 anchorMin{0.5f, 0.5f};
    Vec2 anchorMax{0.5f, 0.5f};
    Vec2 pivot{0.5f, 0.5f};
    Vec2 anchoredPosition{0.0f, 0.0f};
    Vec2 sizeDelta{100.0f, 100.0f};
    /// The element's box in canvas reference units (origin bottom-left, y up).
    void CanvasRect(float& x, float& y, float& w, float& h) const;
};

/// The box of any UI object in its canvas's reference units: a Canvas object's box is
/// the whole canvas; an object without a RectTransform fills its parent's box.
struct UiRect {
    float x = 0, y = 0, w = 0, h = 0;
    bool Contains(Vec2 p) const { return p.x >= x && p.x <= x + w && p.y >= y && p.y <= y + h; }
    static UiRect Of(const GameObject* obj);
};

/// A picture: a vector sprite (or a plain rounded box when no sprite) in "color".
/// Scene fields: "sprite", "color", "cornerRadius", "preserveAspect", "shadow" (a soft
/// drop shadow under it), "outlineColor"/"outlineWidth" (a border for the plain box).
class Image : public Component {
    HY_COMPONENT(Image)
public:
    void Describe(Fields& f) override;
    SpriteRef sprite;
    Color color{1, 1, 1, 1};
    float cornerRadius = 0.0f;  // for the plain box, reference units
    bool preserveAspect = true;
    bool shadow = false;
    Color outlineColor{0, 0, 0, 0};
    float outlineWidth = 0.0f;  // reference units; 0: no border
    void SetSprite(const SpriteRef& s) { sprite = s; }
};

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                       LowerLeft, LowerCenter, LowerRight };

/// Text in DejaVu Sans, wrapped within the rectangle. Scene fields: "text", "fontSize",
/// "color", "alignment" ("MiddleCenter", ...), "bold", "wrap", "shadow" (a soft dark
/// copy under it), "lineSpacing" (times the font's line height). "\n" breaks a line.
class Text : public Component {
    HY_COMPONENT(Text)
public:
    void Describe(Fields& f) override;
    std::string text;
    int fontSize = 28;
    Color color{1, 1, 1, 1};
    TextAlign alignment = TextAlign::MiddleCenter;
    bool bold = false;
    bool wrap = true;
    bool shadow = false;
    float lineSpacing = 1.0f;
    void SetText(std::string t) { text = std::move(t); }
    /// Lines the text takes when wrapped in its rectangle; the same layout with or
    /// without a window (fonts load without a display).
    int LineCount() const;
};

/// A button on the same object as its Image. Scene fields: "onPress", "onRelease"
/// (bound handlers), "interactable", "pressedColor", "disabledColor", "shortcuts"
/// (key names that press it while held, e.g. ["space"]). Each finger holds its own
/// button; a press is released when that finger lifts, wherever it is.
class Button : public Component {
    HY_COMPONENT(Button)
public:
    void Describe(Fields& f) override;
    void OnDisable() override;
    BoundHandler onPress;
    BoundHandler onRelease;
    bool interactable = true;
    Color normalColor{1, 1, 1, 1};
    Color pressedColor{0.75f, 0.75f, 0.75f, 1.0f};
    Color disabledColor{0.6f, 0.6f, 0.6f, 0.5f};
    std::vector<std::string> shortcuts;
    bool IsPressed() const { return !holders_.empty(); }
    /// Engine side: a pointer went down on / lifted from this button. The first holder's
    /// press calls onPress (ignored while not interactable); the last holder's lift calls
    /// onRelease. Disabling the button lifts every holder.
    void PointerDown(int pointer);
    void PointerUp(int pointer);
    bool HeldBy(int pointer) const;
    /// The colour its Image is tinted with now (normal, pressed or disabled).
    Color StateColor() const;

private:
    std::vector<int> holders_;
};

/// A one-line text entry ("text", "placeholder", "characterLimit" 0 = none,
/// "onEndEdit" bound handler, "fontSize", "textColor"). Focus by a press on it; typed
/// text arrives as Text events, "backspace" removes the last character, "return" or a
/// press elsewhere ends the edit (onEndEdit). Its background is the Image on its object.
class InputField : public Component {
    HY_COMPONENT(InputField)
public:
    void Describe(Fields& f) override;
    void OnDisable() override;
    std::string text;
    std::string placeholder;
    int characterLimit = 0;
    bool focused = false;
    BoundHandler onEndEdit;
    int fontSize = 28;
    Color textColor{0.12f, 0.13f, 0.15f, 1.0f};

    /// Engine side: typed text (cut at the character limit), backspace, focus changes.
    void Type(std::string_view utf8);
    void Backspace();
    void Focus();
    /// Ends editing; calls onEndEdit when it was focused.
    void EndEdit();
};

}  // namespace hy
