/*
 * Turns a frame's input events, in the order they arrive, into presses and releases on buttons and
 * edits on input fields. A down event finds its target through the draw-order walk or by object
 * name, and records the button under the pointer, name or key that pressed it; the matching up
 * event goes by that record alone, with no new search. These records and the focused field live in
 * one state shared by all scenes. While a field is being edited, key presses go to it and not to
 * shortcuts.
 */
#include "platform/ui/ui_system.h"

#include <algorithm>
#include <map>
#include <string>

#include "platform/core/scene.h"
#include "platform/ui/ui.h"

namespace hy::ui {
namespace {

// Who holds what: pointers, named presses and shortcut keys each hold their buttons
// through handles, so a button destroyed meanwhile is simply forgotten.
struct State {
    std::map<int, Ref<Button>> byPointer;
    std::map<std::string, Ref<Button>> byName;
    std::map<std::string, std::vector<Ref<Button>>> byKey;
    std::map<std::string, int> keyPointers;
    Ref<InputField> focused;
};

State& S() {
    static State state;
    return state;
}

// Shortcut keys press with pointer ids of their own, one per key name.
int ShortcutPointer(const std::string& key) {
    auto& ids = S().keyPointers;
    auto it = ids.find(key);
    // Ids count down with the map's size: the first key seen gets -1000, the second -1001, well
    // apart from kNamedPressPointer (-1). Entries must not be erased, or a later key could be
    // given an id already in use.
    if (it == ids.end()) it = ids.emplace(key, -1000 - static_cast<int>(ids.size())).first;
    return it->second;
}

bool Takes(const Button* b) {
    if (!b || !b->isActiveAndEnabled() || !b->interactable) return false;
    const Canvas* c = Canvas::Of(b->gameObject());
    return c && c->Visible();
}

// The handle alone does not prove that an edit is running: the field may be gone, or its focused
// flag cleared, while the handle is still stored.
InputField* Editing() {
    InputField* f = S().focused.Get();
    return f && f->focused ? f : nullptr;
}

void EndEditing() {
    if (InputField* f = Editing()) f->EndEdit();
    S().focused.Reset();
}

void PointerDown(Scene& scene, int pointer, Vec2 position) {
    State& s = S();
    // A pointer that goes down again without an up first releases what it held; otherwise the new
    // entry would replace the old one and that button would stay held.
    if (auto it = s.byPointer.find(pointer); it != s.byPointer.end()) {
        if (Button* b = it->second.Get()) b->PointerUp(pointer);
        s.byPointer.erase(it);
    }
    Button* hitButton = nullptr;
    InputField* hitField = nullptr;
    ForEachVisible(scene, [&](GameObject& obj, Canvas& canvas) {
        Button* b = obj.GetComponent<Button>();
        InputField* f = obj.GetComponent<InputField>();
        const bool buttonTakes = Takes(b);
        const bool fieldTakes = f && f->isActiveAndEnabled();
        if (!buttonTakes && !fieldTakes) return;
        // PointerScale is window pixels per pointer unit and ScaleFactor window pixels per canvas
        // unit, so their ratio converts one to the other. In a 1280x720 window a 2560x1440 canvas
        // gives 1 / 0.5, and (640, 360) becomes (1280, 720).
        const Vec2 p = position * (Canvas::PointerScale() / canvas.ScaleFactor());
        if (!UiRect::Of(&obj).Contains(p)) return;
        // Later in draw order is on top.
        hitButton = buttonTakes ? b : nullptr;
        // Both results are replaced together, so a field on top clears a button found below it and
        // the reverse. An object with both components sets both, and the field wins.
        hitField = fieldTakes ? f : nullptr;
    });
    if (hitField) {
        if (Editing() != hitField) EndEditing();
        hitField->Focus();
        s.focused = Ref<InputField>(hitField);
        return;
    }
    // Reached by a press on a button or on nothing; onEndEdit runs before the button's onPress.
    EndEditing();
    if (hitButton) {
        hitButton->PointerDown(pointer);
        s.byPointer[pointer] = Ref<Button>(hitButton);
    }
}

void PointerUp(int pointer) {
    State& s = S();
    auto it = s.byPointer.find(pointer);
    if (it == s.byPointer.end()) return;
    if (Button* b = it->second.Get()) b->PointerUp(pointer);
    s.byPointer.erase(it);
}

void Press(Scene& scene, const std::string& name) {
    GameObject* obj = scene.Find(name);
    if (!obj) return;
    if (InputField* f = obj->GetComponent<InputField>(); f && f->isActiveAndEnabled()) {
        if (Editing() != f) EndEditing();
        f->Focus();
        S().focused = Ref<InputField>(f);
        return;
    }
    Button* b = obj->GetComponent<Button>();
    if (!Takes(b)) return;
    b->PointerDown(kNamedPressPointer);
    S().byName[name] = Ref<Button>(b);
}

void Release(const std::string& name) {
    State& s = S();
    auto it = s.byName.find(name);
    if (it == s.byName.end()) return;
    if (Button* b = it->second.Get()) b->PointerUp(kNamedPressPointer);
    s.byName.erase(it);
}

void KeyDown(Scene& scene, const std::string& key) {
    if (InputField* f = Editing()) {
        if (key == "backspace") f->Backspace();
        else if (key == "return") EndEditing();
        return;
    }
    const int pointer = ShortcutPointer(key);
    std::vector<Button*> pressed;
    ForEachVisible(scene, [&](GameObject& obj, Canvas&) {
        Button* b = obj.GetComponent<Button>();
        if (!Takes(b)) return;
        if (std::find(b->shortcuts.begin(), b->shortcuts.end(), key) != b->shortcuts.end()) pressed.push_back(b);
    });
    // Press after the walk: a handler may show or hide other buttons.
    for (Button* b : pressed) {
        b->PointerDown(pointer);
        S().byKey[key].push_back(Ref<Button>(b));
    }
}

void KeyUp(const std::string& key) {
    State& s = S();
    auto it = s.byKey.find(key);
    if (it == s.byKey.end()) return;
    const int pointer = ShortcutPointer(key);
    // Moved out and erased before the releases, so handlers run by PointerUp cannot disturb the
    // list being walked.
    std::vector<Ref<Button>> held = std::move(it->second);
    s.byKey.erase(it);
    for (auto& ref : held)
        if (Button* b = ref.Get()) b->PointerUp(pointer);
}

void Walk(GameObject& obj, Canvas& canvas, const std::function<void(GameObject&, Canvas&)>& fn) {
    fn(obj, canvas);
    // By index, not over a copy made for every node of every frame: the walk stays
    // safe when `fn` adds a child, which is then visited too.
    const std::vector<GameObject*>& children = obj.children();
    for (size_t i = 0; i < children.size(); ++i) {
        GameObject* child = children[i];
        // activeSelf is enough here, since the ancestors up to the canvas were already checked;
        // skipping a child skips its whole subtree.
        if (!child->activeSelf() || child->destroyRequested()) continue;
        if (child->GetComponent<Canvas>()) continue;  // drawn as a canvas of its own
        Walk(*child, canvas, fn);
    }
}

}  // namespace

std::vector<Canvas*> VisibleCanvases(Scene& scene) {
    std::vector<Canvas*> canvases;
    for (GameObject* o : scene.objects()) {
        if (o->destroyRequested() || !o->activeInHierarchy()) continue;
        if (Canvas* c = o->GetComponent<Canvas>(); c && c->Visible()) canvases.push_back(c);
    }
    std::stable_sort(canvases.begin(), canvases.end(),
                     [](const Canvas* a, const Canvas* b) { return a->sortingOrder < b->sortingOrder; });
    return canvases;
}

void ForEachVisible(Scene& scene, const std::function<void(GameObject&, Canvas&)>& fn) {
    // The canvas list is built once before the walk, so a canvas that fn makes visible is first
    // visited by the next call.
    for (Canvas* c : VisibleCanvases(scene)) Walk(*c->gameObject(), *c, fn);
}

bool WantsTextInput() { return Editing() != nullptr; }

void DispatchInput(Scene& scene, const std::vector<InputEvent>& events) {
    // Order matters within a batch: a PointerDown that focuses a field lets the Text events after
    // it reach that field.
    for (const InputEvent& e : events) {
        switch (e.kind) {
            case InputEvent::Kind::PointerDown: PointerDown(scene, e.pointer, e.position); break;
            case InputEvent::Kind::PointerUp: PointerUp(e.pointer); break;
            case InputEvent::Kind::Press: Press(scene, e.name); break;
            case InputEvent::Kind::Release: Release(e.name); break;
            case InputEvent::Kind::KeyDown: KeyDown(scene, e.name); break;
            case InputEvent::Kind::KeyUp: KeyUp(e.name); break;
            case InputEvent::Kind::Text:
                if (InputField* f = Editing()) f->Type(e.name);
                break;
            default: break;
        }
    }
}

}  // namespace hy::ui
