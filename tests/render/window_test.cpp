// The real SDL path: the demo scene drawn by the game in a window (under Xvfb in CI),
// checked pixel by pixel; skipped where no display can be had.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <fcntl.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

namespace {

namespace fs = std::filesystem;

// POSIX leaves this declaration to the program. C linkage makes it name the C library's variable
// even inside an unnamed namespace.
extern "C" char** environ;

// `exitCode` stays -1 when the game was ended by a signal, and `err` holds all it wrote to
// standard error.
struct GameRun {
    int exitCode = -1;
    std::string err;
};

/// Runs the game binary (no shell) with the environment changed as given: "NAME=value"
/// sets, "NAME" removes.
GameRun RunGame(const std::vector<std::string>& args, const std::vector<std::string>& envChanges) {
    std::vector<std::string> env;
    for (char** e = environ; *e; ++e) {
        const std::string entry = *e;
        const std::string name = entry.substr(0, entry.find('='));
        bool replaced = false;
        // Both forms of change drop the inherited entry, since the name is the part before any
        // "=". Only "NAME=value" is added back below, so no name from the changes appears twice
        // through inheritance.
        for (const std::string& c : envChanges) replaced = replaced || c.substr(0, c.find('=')) == name;
        if (!replaced) env.push_back(entry);
    }
    for (const std::string& c : envChanges)
        if (c.find('=') != std::string::npos) env.push_back(c);
    // The process id keeps test processes running side by side from writing to the same file.
    const fs::path errFile = fs::temp_directory_path() / ("haulyard-window-test-" + std::to_string(getpid()) + ".err");
    std::vector<char*> argv = {const_cast<char*>(HAULYARD_BINARY)};
    for (const std::string& a : args) argv.push_back(const_cast<char*>(a.c_str()));
    argv.push_back(nullptr);
    std::vector<char*> envp;
    // `envp` points into the strings of `env`, so `env` must be complete by now: another push_back
    // could move the strings and leave the pointers dangling.
    for (std::string& e : env) envp.push_back(e.data());
    envp.push_back(nullptr);

    GameRun run;
    // The argument and environment arrays are built before the fork, so the child only has to make
    // system calls before the game replaces it.
    const pid_t pid = fork();
    if (pid == 0) {
        const int fd = open(errFile.c_str(), O_WRONLY | O_CREAT | O_TRUNC, 0600);
        if (fd >= 0) dup2(fd, 2);
        execve(HAULYARD_BINARY, argv.data(), envp.data());
        // Reached only when execve fails. _exit skips the exit handlers and stdio buffers copied
        // from the test process; 127 is the shell's code for a command that can't be run.
        _exit(127);
    }
    int status = 0;
    waitpid(pid, &status, 0);
    run.exitCode = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    std::ifstream in(errFile);
    std::stringstream s;
    s << in.rdbuf();
    run.err = s.str();
    fs::remove(errFile);
    return run;
}

/// Whether SDL can open a display here.
bool DisplayAvailable(std::string& why) {
    // A variable that is set but empty counts as missing.
    const char* x = std::getenv("DISPLAY");
    const char* w = std::getenv("WAYLAND_DISPLAY");
    if ((!x || !*x) && (!w || !*w)) {
        why = "no DISPLAY or WAYLAND_DISPLAY (run the tests under xvfb-run)";
        return false;
    }
    // A variable can name a display that doesn't answer, so SDL has to try it. The probe is shut
    // down again because the game starts its own video in another process.
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        why = std::string("SDL video does not start: ") + SDL_GetError();
        return false;
    }
    SDL_QuitSubSystem(SDL_INIT_VIDEO);
    return true;
}

struct Rgb {
    int r, g, b;
};

Rgb PixelAt(SDL_Surface* s, int x, int y) {
    // Rows are stepped by `pitch`, not by width times pixel size, because SDL may pad them. `y`
    // counts down from the top.
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    Uint32 value = 0;
    // Copies just the bytes of one pixel, so a 3-byte format neither reads past the end of the row
    // nor needs alignment.
    std::memcpy(&value, row + x * s->format->BytesPerPixel, s->format->BytesPerPixel);
    Uint8 r, g, b;
    SDL_GetRGB(value, s->format, &r, &g, &b);
    return {r, g, b};
}

std::string Describe(Rgb c) {
    return "(" + std::to_string(c.r) + ", " + std::to_string(c.g) + ", " + std::to_string(c.b) + ")";
}

/// The demo scene's screenshot has its parts where data/scenes/Demo.json puts them.
void CheckDemoShot(const fs::path& png) {
    // The ASSERT macros below return from this function only; the calling test carries on with its
    // next step.
    SDL_Surface* shot = IMG_Load(png.c_str());
    ASSERT_NE(shot, nullptr) << IMG_GetError();
    ASSERT_EQ(shot->w, 1280);
    ASSERT_EQ(shot->h, 720);
    struct Expect {
        const char* what;
        int x, y;
        bool (*ok)(Rgb);
    };
    // The checks compare channels with wide margins rather than exact colours, so small
    // differences in blending don't fail them.
    const Expect expects[] = {
        {"sky at the top", 640, 12, [](Rgb c) { return c.b > 180 && c.b > c.r + 60; }},
        {"sky near the horizon", 200, 420, [](Rgb c) { return c.b > 200 && c.b > c.r + 30; }},
        {"grass along the ground", 590, 552, [](Rgb c) { return c.g > c.r + 30 && c.g > c.b + 50; }},
        {"earth under the grass", 590, 690, [](Rgb c) { return c.r > c.g && c.g > c.b && c.r > c.b + 40; }},
        {"red barrel", 784, 500, [](Rgb c) { return c.r > 150 && c.g < 90 && c.b < 90; }},
        {"blue barrel", 856, 500, [](Rgb c) { return c.b > 150 && c.r < 90; }},
        {"crate", 496, 505, [](Rgb c) { return c.r > 140 && c.g > 90 && c.r > c.b + 70; }},
        {"dark text panel", 480, 120, [](Rgb c) { return c.r < 70 && c.g < 80 && c.b < 100; }},
        {"orange button", 1040, 640, [](Rgb c) { return c.r > 200 && c.g > 100 && c.g < 190 && c.b < 80; }},
    };
    for (const Expect& e : expects) {
        const Rgb c = PixelAt(shot, e.x, e.y);
        EXPECT_TRUE(e.ok(c)) << e.what << " at (" << e.x << ", " << e.y << ") is " << Describe(c);
    }
    // The sky is a gradient: paler towards the horizon.
    EXPECT_GT(PixelAt(shot, 200, 420).r, PixelAt(shot, 640, 12).r + 40);
    // White text: the label on the button and the wrapped text on the panel.
    auto whitePixels = [&](int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const Rgb c = PixelAt(shot, x, y);
                // The comparison adds 1 or 0. The right and bottom edges are left out, so the
                // button area is 150 by 60, or 9000 pixels, of which more than 150 must be white.
                n += c.r > 230 && c.g > 230 && c.b > 230;
            }
        return n;
    };
    EXPECT_GT(whitePixels(1090, 610, 1240, 670), 150) << "button label";
    EXPECT_GT(whitePixels(40, 90, 480, 200), 600) << "wrapped panel text";
    SDL_FreeSurface(shot);
}

TEST(Window, DemoSceneScreenshotShowsItsParts) {
    std::string why;
    if (!DisplayAvailable(why)) GTEST_SKIP() << "window test skipped: " << why;
    const fs::path dir = fs::temp_directory_path() / ("haulyard-shot-" + std::to_string(getpid()));
    fs::create_directories(dir);
    // SDL's default audio driver and the dummy one: both must run, with or without a sound card.
    for (const char* audio : {"SDL_AUDIODRIVER", "SDL_AUDIODRIVER=dummy"}) {
        SCOPED_TRACE(audio);
        const fs::path png = dir / "shot.png";
        // A picture left by the first pass would let the exists check succeed even if the second
        // run wrote none.
        fs::remove(png);
        const GameRun run = RunGame({"--screenshot", png.string(), "--scene", "Demo", "--frames", "30", "--data",
                                 std::string(HAULYARD_SOURCE_DIR) + "/data", "--prefs", (dir / "prefs.json").string()},
                                {audio});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        ASSERT_TRUE(fs::exists(png)) << run.err;
        CheckDemoShot(png);
    }
    fs::remove_all(dir);
}

TEST(Window, TexturedSpritesLookLikeTheirTriangles) {
    // Sprites and the HUD's boxes are drawn from textures made once; the picture must
    // stay the one their triangles give. A level in mid-play, drawn both ways.
    std::string why;
    if (!DisplayAvailable(why)) GTEST_SKIP() << "window test skipped: " << why;
    const fs::path dir = fs::temp_directory_path() / ("haulyard-cache-shot-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string data = std::string(HAULYARD_SOURCE_DIR) + "/data";
    SDL_Surface* shots[2] = {};
    // The first run has the variable removed and draws with textures; the second sets it and draws
    // the triangles.
    const char* envs[2] = {"HAULYARD_NO_SHAPE_CACHE", "HAULYARD_NO_SHAPE_CACHE=1"};
    for (int i = 0; i < 2; ++i) {
        const fs::path png = dir / ("shot" + std::to_string(i) + ".png");
        // Both runs play the same replay for the same 120 frames, so the pictures should differ
        // only in how shapes were drawn.
        const GameRun run = RunGame({"--screenshot", png.string(), "--replay", data + "/replays/TestExcavatorGrab.replay",
                                     "--frames", "120", "--data", data, "--prefs", (dir / "prefs.json").string()},
                                    {envs[i]});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        shots[i] = IMG_Load(png.c_str());
        ASSERT_NE(shots[i], nullptr) << IMG_GetError();
    }
    // The loop below reads both pictures with the size of the first, so the sizes must agree.
    ASSERT_EQ(shots[0]->w, shots[1]->w);
    ASSERT_EQ(shots[0]->h, shots[1]->h);
    long long sum = 0, far = 0;
    const int w = shots[0]->w, h = shots[0]->h;
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x) {
            const Rgb a = PixelAt(shots[0], x, y), b = PixelAt(shots[1], x, y);
            // Takes the largest gap of the three channels, so a change in one colour counts in
            // full: (10, 20, 30) against (10, 90, 30) gives 70, which is also over the limit for
            // `far`.
            const int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
            sum += d;
            far += d > 64;
        }
    const double mean = static_cast<double>(sum) / (static_cast<double>(w) * h);
    // Filtering softens edges by a pixel; anything misplaced or mis-blended shows as
    // whole areas of different colour.
    EXPECT_LT(mean, 1.5) << "mean difference per pixel";
    // One pixel in 400 may be far off; at 1280 by 720 that is 921600 / 400 = 2304.
    EXPECT_LT(far, w * h / 400) << "pixels far from the triangles' picture";
    SDL_FreeSurface(shots[0]);
    SDL_FreeSurface(shots[1]);
    fs::remove_all(dir);
}

TEST(Window, WithoutADisplayTheGameSaysToUseOneOrHeadless) {
    const fs::path prefs = fs::temp_directory_path() / ("haulyard-nodisplay-" + std::to_string(getpid()) + ".json");
    // SDL_VIDEODRIVER goes too, since it could pick a driver that needs no display and the game
    // would then start. This test has no skip, as it needs no display itself.
    const GameRun run = RunGame({"--scene", "Demo", "--frames", "1", "--data", std::string(HAULYARD_SOURCE_DIR) + "/data",
                             "--prefs", prefs.string()},
                            {"DISPLAY", "WAYLAND_DISPLAY", "SDL_VIDEODRIVER"});
    fs::remove(prefs);
    // 2 must come from the game itself: a failed start would give 127 and a crash by signal -1.
    EXPECT_EQ(run.exitCode, 2) << run.err;
    EXPECT_NE(run.err.find("no display found"), std::string::npos) << run.err;
    EXPECT_NE(run.err.find("--headless"), std::string::npos) << run.err;
}

}  // namespace
