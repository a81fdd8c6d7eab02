/*
 * Turns the text of a script into steps that can be flown one after another. A first pass gathers
 * the parameters; the second strips comments, puts parameter values into the line, splits it into
 * words and lets the first word choose the kind of step and how the rest is read. Conditions
 * become a tree of joined terms. The helpers throw errors without a position, and ParseScript
 * catches them line by line and adds file and line number. A script is returned only if it starts
 * with a scene.
 */
#include "tools/pilot_script.h"

#include <cmath>
#include <sstream>

namespace pilot {
namespace {

std::vector<std::string> Words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> w;
    for (std::string s; in >> s;) w.push_back(s);
    return w;
}

int ParseCount(const std::string& s, const std::string& what) {
    try {
        size_t used = 0;
        const long v = std::stol(s, &used);
        // used must reach the end, so '20x' and '1.5' are refused instead of read as 20 and 1.
        // Text that is no number or overflows makes stol throw; the catch drops that, and the
        // throw after the try block reports it like any other bad count.
        if (used == s.size() && v >= 0 && v <= 1000000) return static_cast<int>(v);
    } catch (...) {
    }
    throw ScriptError{what + " must be a whole number, not '" + s + "'"};
}

double ParseNumber(const std::string& s) {
    try {
        size_t used = 0;
        const double v = std::stod(s, &used);
        // stod also reads 'inf' and 'nan', which isfinite keeps out of targets and comparisons.
        if (used == s.size() && std::isfinite(v)) return v;
    } catch (...) {
    }
    throw ScriptError{"'" + s + "' is not a number"};
}

bool IsOp(const std::string& s) { return s == "<" || s == ">" || s == "<=" || s == ">=" || s == "==" || s == "!="; }

// A condition from words[i..end): terms joined by "and" (binding closer) and "or".
class ConditionParser {
public:
    // Keeps a reference to the words, so they must outlive the parser; end_ stops it before a
    // 'within'.
    ConditionParser(const std::vector<std::string>& w, size_t i, size_t end) : w_(w), i_(i), end_(end) {}

    std::unique_ptr<Condition> Parse() {
        auto c = Or();
        // A condition must use up its words: 'goal fail' stops after 'goal' and is refused here.
        if (i_ < end_) throw ScriptError{"unexpected '" + w_[i_] + "' in the condition"};
        return c;
    }

private:
    bool Peek(const char* word) const { return i_ < end_ && w_[i_] == word; }

    std::unique_ptr<Condition> Join(Condition::Kind kind, std::unique_ptr<Condition> l, std::unique_ptr<Condition> r) {
        auto c = std::make_unique<Condition>();
        c->kind = kind;
        c->left = std::move(l);
        c->right = std::move(r);
        return c;
    }
    // And() reads each operand, which gives 'and' its closer binding: 'fail or goal and still'
    // becomes fail or (goal and still). Equal operators group from the left.
    std::unique_ptr<Condition> Or() {
        auto c = And();
        while (Peek("or")) {
            ++i_;
            c = Join(Condition::Kind::Or, std::move(c), And());
        }
        return c;
    }
    std::unique_ptr<Condition> And() {
        auto c = Term();
        while (Peek("and")) {
            ++i_;
            c = Join(Condition::Kind::And, std::move(c), Term());
        }
        return c;
    }
    std::unique_ptr<Condition> Term() {
        if (i_ >= end_) throw ScriptError{"expected a condition"};
        auto c = std::make_unique<Condition>();
        const std::string& word = w_[i_++];
        if (word == "goal" || word == "fail") {
            c->kind = word == "goal" ? Condition::Kind::Goal : Condition::Kind::Fail;
        } else if (word == "still") {
            // Names are taken up to the next 'and' or 'or', so 'still crate and goal' asks whether
            // crate is still and then for the goal; with no name the list stays empty.
            c->kind = Condition::Kind::Still;
            while (i_ < end_ && !Peek("and") && !Peek("or")) c->objects.push_back(w_[i_++]);
        } else if (word == "touching") {
            if (i_ + 2 > end_) throw ScriptError{"'touching' takes two objects"};
            c->kind = Condition::Kind::Touching;
            c->object = w_[i_++];
            c->objects = {w_[i_++]};
        } else {
            const size_t dot = word.find('.');
            // Split at the first dot, so 'a.b.c' is object a with property b.c; both sides need
            // text.
            if (dot == std::string::npos || dot == 0 || dot + 1 == word.size())
                throw ScriptError{"'" + word + "' is not object.property (nor goal, fail, still, touching)"};
            if (i_ + 2 > end_) throw ScriptError{"a condition reads 'object.property < number'"};
            c->object = word.substr(0, dot);
            c->property = word.substr(dot + 1);
            c->op = w_[i_++];
            // Holds relies on this check: it takes an operator it does not test for as '!='.
            if (!IsOp(c->op)) throw ScriptError{"unknown comparison '" + c->op + "' (<, >, <=, >=, ==, !=)"};
            c->value = ParseNumber(w_[i_++]);
        }
        return c;
    }

    const std::vector<std::string>& w_;
    size_t i_, end_;
};

// "until COND [within N]" or (when allowed) "for N frames", from words[i..].
void ParseTail(const std::vector<std::string>& w, size_t i, Step& step, bool allowFor) {
    if (i >= w.size()) throw ScriptError{"expected 'until ...'" + std::string(allowFor ? " or 'for N frames'" : "")};
    if (w[i] == "for" && allowFor) {
        if (i + 1 >= w.size()) throw ScriptError{"expected 'for N frames'"};
        step.frames = ParseCount(w.at(i + 1), "the frame count");
        if (i + 2 < w.size() && w[i + 2] != "frames" && w[i + 2] != "frame")
            throw ScriptError{"expected 'frames' after the count"};
        if (i + 3 < w.size()) throw ScriptError{"unexpected '" + w[i + 3] + "'"};
        return;
    }
    if (w[i] != "until") throw ScriptError{"expected 'until' or 'for', not '" + w[i] + "'"};
    size_t end = w.size();
    // The limit is cut off before the condition is parsed, or 'still crate within 90' would take
    // 'within' and '90' for object names.
    for (size_t j = i + 1; j < w.size(); ++j)
        if (w[j] == "within") {
            end = j;
            break;
        }
    step.until = ConditionParser(w, i + 1, end).Parse();
    if (end < w.size()) {
        if (end + 1 >= w.size()) throw ScriptError{"expected a frame count after 'within'"};
        step.within = ParseCount(w[end + 1], "the frame limit");
        if (end + 2 < w.size() && w[end + 2] != "frames") throw ScriptError{"unexpected '" + w[end + 2] + "'"};
        if (end + 3 < w.size()) throw ScriptError{"unexpected '" + w[end + 3] + "'"};
    }
}

std::vector<std::string> SplitKeys(const std::string& s) {
    std::vector<std::string> keys;
    std::string cur;
    for (char ch : s) {
        if (ch == ',') {
            // Empty pieces are dropped: 'a,,d' gives a and d, and ',' gives no key at all.
            if (!cur.empty()) keys.push_back(cur);
            cur.clear();
        } else {
            cur += ch;
        }
    }
    if (!cur.empty()) keys.push_back(cur);
    return keys;
}

// A macro's options after its target: tolerance T, within N, with A,B, lower to Y.
void ParseMacroOptions(const std::vector<std::string>& w, size_t i, Step& s, bool allowLower) {
    while (i < w.size()) {
        const std::string& opt = w[i];
        // Options may come in any order, and a repeated one overwrites the earlier. Each branch
        // checks that its operands are there, so a bare 'tolerance' at the end falls through to
        // the error.
        if (opt == "tolerance" && i + 1 < w.size()) {
            s.tolerance = ParseNumber(w[i + 1]);
            if (s.tolerance <= 0) throw ScriptError{"the tolerance must be above 0"};
            i += 2;
        } else if (opt == "within" && i + 1 < w.size()) {
            s.within = ParseCount(w[i + 1], "the frame limit");
            i += 2;
        } else if (opt == "with" && i + 1 < w.size()) {
            const std::vector<std::string> keys = SplitKeys(w[i + 1]);
            if (keys.size() != 2) throw ScriptError{"'with' takes two keys: the one that raises the value, then the one that lowers it"};
            s.keyUp = keys[0];
            s.keyDown = keys[1];
            i += 2;
        } else if (opt == "lower" && allowLower && i + 2 < w.size() && w[i + 1] == "to") {
            s.lowerTo = ParseNumber(w[i + 2]);
            i += 3;
        } else {
            throw ScriptError{"unexpected '" + opt + "' (tolerance T, within N, with KEY,KEY" +
                              std::string(allowLower ? ", lower to Y" : "") + ")"};
        }
    }
}

// Replaces each $NAME by a number. A value passed in wins over the declared parameter, which
// otherwise gives its FROM, so a script also parses when no values are passed.
std::string Substitute(const std::string& line, const std::map<std::string, double>& values,
                       const std::vector<Param>& params) {
    std::string out;
    for (size_t i = 0; i < line.size();) {
        if (line[i] != '$') {
            out += line[i++];
            continue;
        }
        size_t j = i + 1;
        while (j < line.size() && (std::isalnum(static_cast<unsigned char>(line[j])) || line[j] == '_')) ++j;
        const std::string name = line.substr(i + 1, j - i - 1);
        double v = 0;
        if (auto it = values.find(name); it != values.end()) {
            v = it->second;
        } else {
            bool found = false;
            for (const Param& p : params)
                if (p.name == name) {
                    // The search goes on after a match, so of two parameters with one name the
                    // last declared counts.
                    v = p.from;
                    found = true;
                }
            if (!found) throw ScriptError{"no parameter '$" + name + "' (declare it with 'param " + name + " FROM TO STEP')"};
        }
        std::ostringstream num;
        // Six significant digits hide rounding, so 0.1 + 0.2 is written as 0.3, and 20 is written
        // as '20' and can serve as a frame count. At 1000000 the form becomes '1e+06', which
        // ParseNumber reads and ParseCount refuses.
        num.precision(6);
        num << v;
        out += num.str();
        i = j;
    }
    return out;
}

}  // namespace

std::vector<double> Param::Values() const {
    std::vector<double> v;
    // FROM is included, and so is TO when the steps land on it. 0.3 / 0.1 comes out just below 3
    // and the 1e-6 lifts it back, so 0 to 0.3 by 0.1 gives four values; 0 to 1 by 0.4 gives 0, 0.4
    // and 0.8.
    const int n = static_cast<int>(std::floor((to - from) / step + 1e-6)) + 1;
    // Multiplied out from FROM, so rounding errors do not build up from value to value.
    for (int i = 0; i < n; ++i) v.push_back(from + step * i);
    return v;
}

Script ParseScript(const std::string& text, const std::string& file, const std::map<std::string, double>& values) {
    Script script;
    script.file = file;
    // Parameters first, so a step may use one declared below it.
    {
        std::istringstream in(text);
        int lineNo = 0;
        for (std::string line; std::getline(in, line);) {
            ++lineNo;
            if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
            const std::vector<std::string> w = Words(line);
            if (w.empty() || w[0] != "param") continue;
            try {
                if (w.size() != 5) throw ScriptError{"a parameter reads 'param NAME FROM TO STEP'"};
                // This pass reads the line before substitution, so a parameter's numbers must be
                // literal and cannot refer to another parameter.
                Param p{w[1], ParseNumber(w[2]), ParseNumber(w[3]), ParseNumber(w[4]), lineNo};
                // Must come before Values(), which divides by the step.
                if (p.step <= 0 || p.to < p.from) throw ScriptError{"a parameter needs FROM <= TO and a STEP above 0"};
                if (p.Values().size() > 400) throw ScriptError{"a parameter may take at most 400 values"};
                script.params.push_back(p);
            } catch (const ScriptError& e) {
                throw ScriptError{file + ":" + std::to_string(lineNo) + ": " + e.message};
            }
        }
    }
    std::istringstream in(text);
    int lineNo = 0;
    for (std::string line; std::getline(in, line);) {
        ++lineNo;
        if (const size_t hash = line.find('#'); hash != std::string::npos) line.erase(hash);
        Step s;
        s.line = lineNo;
        try {
            // Comes after the comment is cut, so a '$' in a comment is ignored, and inside the
            // try, so an unknown name is reported with its line.
            line = Substitute(line, values, script.params);
            const std::vector<std::string> w = Words(line);
            if (w.empty() || w[0] == "param") continue;
            // The text after substitution, so verbose output shows the numbers used.
            s.text = line;
            const std::string& verb = w[0];
            // A known verb with the wrong number of words matches no branch and ends in the error
            // at the bottom.
            if (verb == "scene" && w.size() == 2) {
                s.kind = Step::Kind::Scene;
                s.names = {w[1]};
            } else if (verb == "click" && w.size() == 3) {
                s.kind = Step::Kind::Click;
                s.position = {static_cast<float>(ParseNumber(w[1])), static_cast<float>(ParseNumber(w[2]))};
            } else if (verb == "press" && w.size() >= 2) {
                s.kind = Step::Kind::Press;
                s.names = {w[1]};
                s.frames = kDefaultPressFrames;
                if (w.size() > 2) ParseTail(w, 2, s, true);
                // ParseTail accepts 'until' as well, so it is refused afterwards.
                if (s.until) throw ScriptError{"'press' takes 'for N frames' only"};
            } else if ((verb == "down" || verb == "up") && w.size() == 2) {
                s.kind = verb == "down" ? Step::Kind::Down : Step::Kind::Up;
                s.names = SplitKeys(w[1]);
            } else if (verb == "hold" && w.size() >= 3) {
                s.kind = Step::Kind::Hold;
                s.names = SplitKeys(w[1]);
                ParseTail(w, 2, s, true);
            } else if (verb == "wait" && w.size() >= 2) {
                s.kind = Step::Kind::Wait;
                if (w[1] != "for" && w[1] != "until") {  // "wait 20 frames"
                    // Puts 'for' in front, so 'wait 20 frames' takes the same path as 'wait for 20
                    // frames'.
                    std::vector<std::string> rest = {"for"};
                    rest.insert(rest.end(), w.begin() + 1, w.end());
                    ParseTail(rest, 0, s, true);
                } else {
                    ParseTail(w, 1, s, true);
                }
            } else if (verb == "show" && w.size() >= 2) {
                s.kind = Step::Kind::Show;
                s.names.assign(w.begin() + 1, w.end());
            } else if ((verb == "drive" || verb == "lift") && w.size() >= 4 && w[2] == "to") {
                // drive VEHICLE to X ... / lift OBJ to Y ...
                s.kind = verb == "drive" ? Step::Kind::Drive : Step::Kind::Lift;
                s.names = {w[1]};
                s.target = ParseNumber(w[3]);
                // Defaults for tolerance and keys have to be set before ParseMacroOptions, which
                // overwrites those the script names.
                s.tolerance = verb == "drive" ? 0.25 : 0.1;
                s.keyUp = verb == "drive" ? "d" : "w";
                s.keyDown = verb == "drive" ? "a" : "s";
                ParseMacroOptions(w, 4, s, false);
            } else if (verb == "steer" && w.size() >= 4 && w[2] == "to") {
                // steer OBJ.PROP to V with UP,DOWN ...
                const size_t dot = w[1].find('.');
                if (dot == std::string::npos || dot == 0) throw ScriptError{"'" + w[1] + "' is not object.property"};
                s.kind = Step::Kind::Steer;
                s.names = {w[1].substr(0, dot)};
                s.property = w[1].substr(dot + 1);
                s.target = ParseNumber(w[3]);
                s.tolerance = 0.1;
                ParseMacroOptions(w, 4, s, false);
                // SplitKeys gives no empty key, so an empty keyUp means that 'with' was left out;
                // unlike drive and lift, steer sets no default pair.
                if (s.keyUp.empty()) throw ScriptError{"'steer' needs 'with KEY,KEY' (the key that raises the value, then the one that lowers it)"};
            } else if (verb == "crane" && w.size() >= 5 && w[3] == "over") {
                // crane CRANE ITEM over X [lower to Y] ...
                s.kind = Step::Kind::Crane;
                s.names = {w[1], w[2]};
                s.target = ParseNumber(w[4]);
                s.tolerance = 0.15;
                s.keyUp = "d";
                s.keyDown = "a";
                ParseMacroOptions(w, 5, s, true);
            } else {
                throw ScriptError{
                    "unknown step (scene, click, press, down, up, hold, wait, show, drive, lift, steer, crane, param)"};
            }
        } catch (const ScriptError& e) {
            throw ScriptError{file + ":" + std::to_string(lineNo) + ": " + e.message};
        }
        if (s.kind == Step::Kind::Scene) script.scene = s.names[0];
        script.steps.push_back(std::move(s));
    }
    // Run skips step 0 because of this check, so a script without steps or with another first step
    // must not get through.
    if (script.steps.empty() || script.steps.front().kind != Step::Kind::Scene)
        throw ScriptError{file + ": the script must start with 'scene NAME'"};
    return script;
}

}  // namespace pilot
