// UI canvas and widgets. Positions are in reference units of a 1280x720 canvas that is
// scaled to the window; each widget's RectTransform anchors it to its parent's box.
#pragma once
#include <string>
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

/// A picture: a vector sprite (or a plain rounded box when no sprite) in "color".
class Image : public Component {
    HY_COMPONENT(Image)
public:
    void Describe(Fields& f) override;
    SpriteRef sprite;
    Color color{1, 1, 1, 1};
    float cornerRadius = 0.0f;  // for the plain box, reference units
    bool preserveAspect = true;
    void SetSprite(const SpriteRef& s) { sprite = s; }
};

enum class TextAlign { UpperLeft, UpperCenter, UpperRight, MiddleLeft, MiddleCenter, MiddleRight,
                       LowerLeft, LowerCenter, LowerRight };

/// Text in DejaVu Sans, wrapped within the rectangle. Scene fields: "text", "fontSize",
/// "color", "alignment" ("MiddleCenter", ...), "bold", "wrap".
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
    /// Engine side: a pointer went down on / lifted from this button.
    void PointerDown(int pointer);
    void PointerUp(int pointer);

private:
    std::vector<int> holders_;
};

/// A one-line text entry ("text", "placeholder", "characterLimit" 0 = none,
/// "onEndEdit" bound handler). Focus by a press on it; typed text arrives as Text events.
class InputField : public Component {
    HY_COMPONENT(InputField)
public:
    void Describe(Fields& f) override;
    std::string text;
    std::string placeholder;
    int characterLimit = 0;
    bool focused = false;
    BoundHandler onEndEdit;
};

}  // namespace hy
