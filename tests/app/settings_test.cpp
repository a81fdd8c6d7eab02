/*
 * Loads settings from the shipped file and from JSON text written here, then reads them back
 * through static getters. Load takes a path and LoadFromText a text with the name to use in
 * messages; when either refuses its input it returns false and explains why in a string that
 * begins with that name. The loaded settings belong to the class and not to an object, so they
 * outlive a test, and each test loads its own before reading any. A refused load must leave the
 * earlier settings in place.
 */
#include "platform/app/settings.h"

#include <algorithm>

#include <gtest/gtest.h>

namespace {

// The end of a settings object: the package id, the three addresses and the closing brace, so it
// must come last. Most cases put their own keys before it and thus differ from a valid file in one
// place. Cases that change one of these four keys write the whole object out.
const std::string kTail =
    R"("packageId": "com.haulyard.game", "storeUrl": "market://details?id=com.haulyard.game",
       "privacyPolicyUrl": "https://haulyard.example.com/privacy",
       "privacyPolicyUrl2": "https://haulyard.example.com/partners"})";

TEST(Settings, ShippedFileLoads) {
    std::string error;
    ASSERT_TRUE(hy::Settings::Load(HAULYARD_SOURCE_DIR "/data/settings.json", error)) << error;
    const auto& layers = hy::Settings::LayerNames();
    // A lower bound, so that layers can be added to the shipped file without changing the test.
    // ASSERT protects the access to layers[0] below.
    ASSERT_GE(layers.size(), 6u);
    EXPECT_EQ(layers[0], "Default");
    for (const char* needed : {"Item", "Siipiratas", "hook"})
        EXPECT_NE(std::find(layers.begin(), layers.end(), needed), layers.end()) << needed;
    // Ties two entries of the file together: the store address must carry the same package id as
    // packageId.
    EXPECT_EQ(hy::Settings::GetString("storeUrl"), "market://details?id=" + hy::Settings::GetString("packageId"));
    EXPECT_EQ(hy::Settings::GetString("privacyPolicyUrl").rfind("https://", 0), 0u);
    EXPECT_EQ(hy::Settings::GetString("privacyPolicyUrl2").rfind("https://", 0), 0u);
    // A key that is not in the file reads as "", with no error.
    EXPECT_EQ(hy::Settings::GetString("noSuchKey"), "");
}

TEST(Settings, ReadsLayersAndPairs) {
    std::string error;
    ASSERT_TRUE(hy::Settings::LoadFromText(
        R"({"layers": ["Default", "Item", "UI"], "noCollision": [["UI", "Item"], ["UI", "UI"]], )" + kTail, "s.json",
        error))
        << error;
    EXPECT_EQ(hy::Settings::LayerNames(), (std::vector<std::string>{"Default", "Item", "UI"}));
    // Names become indexes into the layer list, in the order of the file: "UI" is 2 and "Item" is
    // 1, giving {2, 1}. A layer may be paired with itself, giving {2, 2}.
    EXPECT_EQ(hy::Settings::NonCollidingPairs(), (std::vector<std::pair<int, int>>{{2, 1}, {2, 2}}));
}

TEST(Settings, BadFilesAreNamedAndKeepTheOldSettings) {
    std::string error;
    // Sets the state that must survive the failed loads below; "Kept" is the mark looked for at
    // the end.
    ASSERT_TRUE(hy::Settings::LoadFromText(R"({"layers": ["Default", "Kept"], )" + kTail, "good.json", error));
    // Deep enough that a recursive walk (the dump of a bad layer name) ran out of stack.
    const std::string deep = std::string(300000, '[') + std::string(300000, ']');
    // The trailing space makes the address invalid, so the message has to quote it, and must cut
    // it to stay short.
    const std::string longUrl = "https://a.example/" + std::string(1 << 20, 'x') + " ";
    // "Default" and the letters a to p make 17 names, one more than the limit of 16.
    const std::string layers17 = R"(["Default","a","b","c","d","e","f","g","h","i","j","k","l","m","n","o","p"])";
    // Each message is the start or a part of the error, with the path of the bad entry counted
    // from 0. In the deep case 52 characters and three levels come before the brackets, so the
    // 198th of them, at column 250, opens level 201.
    const struct {
        std::string text;
        const char* message;
    } cases[] = {
        {"{\"layers\": [\"Default\"],\n", "bad.json: not valid JSON: parse error at line 2"},
        {"[]", "bad.json: expected an object"},
        {"{" + kTail, "bad.json: missing \"layers\""},
        {R"({"layers": [], )" + kTail, "bad.json: layers: expected a list of 1 to 16 layer names"},
        {R"({"layers": )" + layers17 + ", " + kTail, "bad.json: layers: expected a list of 1 to 16"},
        {R"({"layers": ["Default", 3], )" + kTail, "bad.json: layers[1]: expected a layer name"},
        {R"({"layers": ["Default", ""], )" + kTail, "bad.json: layers[1]: expected a layer name"},
        {R"({"layers": ["Default", "Item", "Item"], )" + kTail, "bad.json: layers[2]: layer 'Item' is listed twice"},
        {R"({"layers": ["Ground", "Default"], )" + kTail, "bad.json: layers[0]: the first layer must be \"Default\""},
        {R"({"layers": ["Default", "Item"], "noCollision": [["Item", "Itme"]], )" + kTail,
         "bad.json: noCollision[0][1]: unknown layer \"Itme\""},
        {R"({"layers": ["Default", "Item"], "noCollision": [["Item"]], )" + kTail,
         "bad.json: noCollision[0]: expected a pair of layer names"},
        {R"({"layers": ["Default"], "noCollision": {}, )" + kTail, "bad.json: noCollision: expected a list"},
        {R"({"layers": ["Default"], "extra": 3, )" + kTail, "bad.json: extra: expected a string"},
        {R"({"layers": ["Default"], "helpUrl": "javascript:alert", )" + kTail, "bad.json: helpUrl: not an https://"},
        {R"({"layers": ["Default"], "helpUrl": "http://haulyard.example.com", )" + kTail, "bad.json: helpUrl: not an"},
        {R"({"layers": ["Default"], "helpUrl": "https://a b", )" + kTail, "bad.json: helpUrl: not an"},
        {R"({"layers": ["Default"], "helpUrl": "https://a\"; rm -rf", )" + kTail, "bad.json: helpUrl: not an"},
        {R"({"layers": ["Default"], "helpUrl": "https://", )" + kTail, "bad.json: helpUrl: not an"},
        {R"({"layers": ["Default"], "packageId": "com/evil", "storeUrl": "market://details?id=x",
             "privacyPolicyUrl": "https://a.example", "privacyPolicyUrl2": "https://b.example"})",
         "bad.json: packageId: not a package identifier"},
        {R"({"layers": ["Default"], "noCollision": [["Default", )" + deep + "]], " + kTail,
         "bad.json: line 1, column 250: lists and objects nest more than 200 levels deep"},
        {R"({"layers": ["Default"], "noCollision": [["Default", [[1]]]], )" + kTail,
         "bad.json: noCollision[0][1]: unknown layer a list"},
        {R"({"layers": ["Default"], "big": 1e400, )" + kTail, "bad.json: not valid JSON: number overflow parsing '1e400'"},
        {R"({"layers": ["Default"], "\u001b]0;t\u0007": 3, )" + kTail, "bad.json: \\x1B]0;t\\x07: expected a string"},
        {R"({"layers": ["Default"], "helpUrl": ")" + longUrl + "\", " + kTail,
         "bad.json: helpUrl: not an https:// or market:// address: \"https://a.example/xxxxxxxx"},
        {R"({"layers": ["Default"], "packageId": "a.b", "storeUrl": "market://details?id=a.b",
             "privacyPolicyUrl": "https://a.example"})",
         "bad.json: missing \"privacyPolicyUrl2\""},
    };
    for (const auto& c : cases) {
        // One error string serves all the cases. The text is cut in the output because some cases
        // are hundreds of thousands of characters long.
        EXPECT_FALSE(hy::Settings::LoadFromText(c.text, "bad.json", error)) << c.text.substr(0, 200);
        EXPECT_NE(error.find(c.message), std::string::npos) << "text: " << c.text.substr(0, 200) << "\ngot: " << error;
        EXPECT_LT(error.size(), 400u);
        // Also rules out newlines, so the error is a single line even when a key in the file
        // contains control characters.
        for (char ch : error) EXPECT_GE(static_cast<unsigned char>(ch), 0x20) << error;
    }
    // Checked after all the failed loads, so a case that changed the layers before it was refused
    // would be noticed here.
    EXPECT_EQ(hy::Settings::LayerNames(), (std::vector<std::string>{"Default", "Kept"}));
    EXPECT_FALSE(hy::Settings::Load("/nonexistent/settings.json", error));
    EXPECT_EQ(error, "/nonexistent/settings.json: cannot open the settings file");
}

}  // namespace
