#include "platform/render/sdl_backend.h"

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>
#include <SDL2/SDL_ttf.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <cctype>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <string>
#include <thread>
#include <unordered_map>

#include "platform/app/time.h"
#include "platform/audio/audio_engine.h"
#include "platform/core/log.h"
#include "platform/render/draw_list.h"
#include "platform/render/sdl_input.h"
#include "platform/ui/text_layout.h"
#include "platform/ui/ui.h"
#include "platform/ui/ui_system.h"

namespace hy {
namespace {

constexpr const char* kNoDisplay = "no display found: run with a display (e.g. under xvfb-run) or use --headless";

struct TextTexture {
    SDL_Texture* texture = nullptr;
    int w = 0, h = 0;
    int64_t lastUsed = 0;
};

bool OnPath(const char* program) {
    const char* path = std::getenv("PATH");
    std::string dirs = path ? path : "/usr/bin:/bin";
    size_t start = 0;
    while (start <= dirs.size()) {
        size_t end = dirs.find(':', start);
        if (end == std::string::npos) end = dirs.size();
        const std::string dir = dirs.substr(start, end - start);
        if (!dir.empty() && access((dir + "/" + program).c_str(), X_OK) == 0) return true;
        start = end + 1;
    }
    return false;
}

bool NonEmptyEnv(const char* name) {
    const char* v = std::getenv(name);
    return v && *v;
}

bool ValidPackageId(const std::string& id) {
    if (id.empty() || id.size() > 255) return false;
    for (char c : id)
        if (!(std::isalnum(static_cast<unsigned char>(c)) || c == '.' || c == '_')) return false;
    return true;
}

class SdlBackend : public Backend {
public:
    SdlBackend(SDL_Window* window, SDL_Renderer* renderer) : window_(window), renderer_(renderer) {
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        useTarget_ = SDL_RenderTargetSupported(renderer_) == SDL_TRUE;
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        Log::Info(std::string("window: renderer ") + (info.name ? info.name : "?"));
        SDL_EnableScreenSaver();  // the system's setting until the game asks otherwise
        start_ = SDL_GetPerformanceCounter();
    }

    ~SdlBackend() override {
        for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
        if (target_) SDL_DestroyTexture(target_);
        input_.reset();
        audio::CloseDevice();
        SDL_DestroyRenderer(renderer_);
        SDL_DestroyWindow(window_);
        SDL_EnableScreenSaver();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
    }

    void PollEvents(std::vector<InputEvent>& out) override {
        int pw = 0, ph = 0, ww = 0, wh = 0;
        SDL_GetRendererOutputSize(renderer_, &pw, &ph);
        SDL_GetWindowSize(window_, &ww, &wh);
        Canvas::SetScreenSize(pw, ph);
        // Text input only while a field is edited, so typing to drive makes no text events.
        const bool wantText = ui::WantsTextInput();
        if (wantText != (SDL_IsTextInputActive() == SDL_TRUE)) wantText ? SDL_StartTextInput() : SDL_StopTextInput();
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_WINDOWEVENT && e.window.event == SDL_WINDOWEVENT_FOCUS_LOST) {
                input_->ReleaseAll(out);
                continue;
            }
            input_->Translate(e, pw, ph, ww, wh, out);
        }
        if (input_->TakeFullscreenToggle()) SetFullscreen(!IsFullscreen());
        ApplySleepSetting();
    }

    void Render(Scene& scene) override {
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        if (w <= 0 || h <= 0) return;
        ApplySleepSetting();
        gfx::BuildFrame(scene, w, h, list_);
        hasFrame_ = true;
        ++frame_;
        // Straight to the window: a target texture would cost a full-screen copy a frame.
        Draw(list_);
        SDL_RenderPresent(renderer_);
        if (frame_ % 60 == 0) EvictTexts();
    }

    bool SaveScreenshot(const std::string& path, std::string& error) override {
        if (!hasFrame_) {
            error = "no frame has been drawn yet";
            return false;
        }
        // The shown frame's pixels are gone after presenting, so the last frame is drawn
        // again, into a target texture when there is one, else into the window unshown.
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        const bool toTarget = useTarget_ && EnsureTarget(w, h);
        if (toTarget) SDL_SetRenderTarget(renderer_, target_);
        Draw(list_);
        SDL_Surface* surface = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
        bool ok = surface && SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, surface->pixels, surface->pitch) == 0;
        if (!ok) error = std::string("cannot read the frame: ") + SDL_GetError();
        if (toTarget) SDL_SetRenderTarget(renderer_, nullptr);
        if (ok && IMG_SavePNG(surface, path.c_str()) != 0) {
            error = "cannot write " + path + ": " + IMG_GetError();
            ok = false;
        }
        if (surface) SDL_FreeSurface(surface);
        return ok;
    }

    double NowSeconds() override {
        return static_cast<double>(SDL_GetPerformanceCounter() - start_) / static_cast<double>(SDL_GetPerformanceFrequency());
    }

    void Sleep(double seconds) override {
        if (seconds > 0.0) std::this_thread::sleep_for(std::chrono::duration<double>(std::min(seconds, 1.0)));
    }

    void WindowSize(int& w, int& h) override { SDL_GetRendererOutputSize(renderer_, &w, &h); }

    void SetFullscreen(bool fullscreen) override {
        if (fullscreen != IsFullscreen()) SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0);
        Backend::SetFullscreen(fullscreen);
    }

    bool IsFullscreen() const override {
        return (SDL_GetWindowFlags(window_) & SDL_WINDOW_FULLSCREEN_DESKTOP) == SDL_WINDOW_FULLSCREEN_DESKTOP;
    }

    void SetKeepAwake(bool keepAwake) override {
        keepAwake ? SDL_DisableScreenSaver() : SDL_EnableScreenSaver();
        keepAwake_ = keepAwake;
    }

    bool OpenUrl(const std::string& url) override {
        std::string target, error;
        if (!DesktopUrl(url, target, error)) {
            Log::Warn("not opening URL: " + error);
            return false;
        }
        if (!OnPath("xdg-open")) {
            Log::Warn("cannot open " + target + ": xdg-open is not installed");
            return false;
        }
        Log::Info("opening " + target);
        // xdg-open runs in a grandchild, so nothing waits on the browser and no zombie stays.
        const pid_t child = fork();
        if (child < 0) return false;
        if (child == 0) {
            if (fork() == 0) {
                setsid();
                char* argv[] = {const_cast<char*>("xdg-open"), const_cast<char*>(target.c_str()), nullptr};
                execvp("xdg-open", argv);
                _exit(127);
            }
            _exit(0);
        }
        int status = 0;
        waitpid(child, &status, 0);
        return WIFEXITED(status) && WEXITSTATUS(status) == 0;
    }

private:
    void ApplySleepSetting() {
        const bool wantAwake = Screen::sleepTimeout == Screen::kNeverSleep;
        if (Screen::sleepTimeout != lastSleepTimeout_) {
            lastSleepTimeout_ = Screen::sleepTimeout;
            if (wantAwake != keepAwake_) SetKeepAwake(wantAwake);
        }
    }

    bool EnsureTarget(int w, int h) {
        if (target_ && targetW_ == w && targetH_ == h) return true;
        if (target_) SDL_DestroyTexture(target_);
        target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!target_) {
            Log::Warn(std::string("window: no target texture (") + SDL_GetError() + "); reading the window");
            useTarget_ = false;
            return false;
        }
        targetW_ = w;
        targetH_ = h;
        return true;
    }

    void Draw(const gfx::DrawList& list) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        verts_.resize(list.vertices.size());
        for (size_t i = 0; i < list.vertices.size(); ++i) {
            const gfx::ScreenVertex& v = list.vertices[i];
            verts_[i] = {{v.x, v.y}, {v.r, v.g, v.b, v.a}, {0.0f, 0.0f}};
        }
        for (const gfx::DrawCommand& cmd : list.commands) {
            if (cmd.kind == gfx::DrawCommand::Kind::Triangles) {
                if (cmd.indexCount == 0) continue;
                SDL_RenderGeometry(renderer_, nullptr, verts_.data(), static_cast<int>(verts_.size()),
                                   list.indices.data() + cmd.firstIndex, static_cast<int>(cmd.indexCount));
            } else {
                DrawText(cmd.text);
            }
        }
    }

    TextTexture* TextureFor(const std::string& s, int px, bool bold) {
        std::string key = s;
        key += '\x1f';
        key += std::to_string(px);
        key += bold ? 'b' : 'r';
        auto it = texts_.find(key);
        if (it != texts_.end()) {
            it->second.lastUsed = frame_;
            return &it->second;
        }
        TTF_Font* font = text::Font(px, bold);
        if (!font) return nullptr;
        SDL_Surface* surf = TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{255, 255, 255, 255});
        if (!surf) return nullptr;
        TextTexture t;
        t.texture = SDL_CreateTextureFromSurface(renderer_, surf);
        t.w = surf->w;
        t.h = surf->h;
        t.lastUsed = frame_;
        SDL_FreeSurface(surf);
        if (!t.texture) return nullptr;
        SDL_SetTextureBlendMode(t.texture, SDL_BLENDMODE_BLEND);
        return &texts_.emplace(std::move(key), t).first->second;
    }

    void DrawText(const gfx::TextLine& line) {
        TextTexture* t = TextureFor(line.text, line.px, line.bold);
        if (!t) return;
        auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        if (line.shadow) {
            const float off = std::max(1.0f, static_cast<float>(line.px) / 16.0f);
            SDL_SetTextureColorMod(t->texture, 0, 0, 0);
            SDL_SetTextureAlphaMod(t->texture, byte(line.color.a * 0.45f));
            const SDL_FRect dst{line.x + off * 0.5f, line.y + off, static_cast<float>(t->w), static_cast<float>(t->h)};
            SDL_RenderCopyF(renderer_, t->texture, nullptr, &dst);
        }
        SDL_SetTextureColorMod(t->texture, byte(line.color.r), byte(line.color.g), byte(line.color.b));
        SDL_SetTextureAlphaMod(t->texture, byte(line.color.a));
        const SDL_FRect dst{line.x, line.y, static_cast<float>(t->w), static_cast<float>(t->h)};
        SDL_RenderCopyF(renderer_, t->texture, nullptr, &dst);
    }

    void EvictTexts() {
        for (auto it = texts_.begin(); it != texts_.end();) {
            if (frame_ - it->second.lastUsed > 300) {
                SDL_DestroyTexture(it->second.texture);
                it = texts_.erase(it);
            } else {
                ++it;
            }
        }
    }

    SDL_Window* window_;
    SDL_Renderer* renderer_;
    std::unique_ptr<SdlInput> input_ = std::make_unique<SdlInput>();
    SDL_Texture* target_ = nullptr;
    int targetW_ = 0, targetH_ = 0;
    bool useTarget_ = false;
    bool hasFrame_ = false;
    bool keepAwake_ = false;
    int lastSleepTimeout_ = Screen::kSystemSetting;
    int64_t frame_ = 0;
    Uint64 start_ = 0;
    gfx::DrawList list_;
    std::vector<SDL_Vertex> verts_;
    std::unordered_map<std::string, TextTexture> texts_;
};

}  // namespace

bool DesktopUrl(const std::string& url, std::string& out, std::string& error) {
    if (url.empty() || url.size() > 2000) {
        error = "URL is empty or too long";
        return false;
    }
    for (unsigned char c : url) {
        if (c <= 0x20 || c == 0x7F) {
            error = "URL contains spaces or control characters: " + url;
            return false;
        }
    }
    auto startsWith = [&](const char* prefix) {
        const size_t n = std::char_traits<char>::length(prefix);
        if (url.size() < n) return false;
        for (size_t i = 0; i < n; ++i)
            if (std::tolower(static_cast<unsigned char>(url[i])) != prefix[i]) return false;
        return true;
    };
    if (startsWith("https://") || startsWith("http://")) {
        const size_t hostStart = url.find("//") + 2;
        if (hostStart >= url.size() || url[hostStart] == '/') {
            error = "URL has no host: " + url;
            return false;
        }
        out = url;
        return true;
    }
    const std::string market = "market://details?id=";
    if (startsWith(market.c_str())) {
        const std::string id = url.substr(market.size());
        if (!ValidPackageId(id)) {
            error = "bad application id in " + url;
            return false;
        }
        out = "https://play.google.com/store/apps/details?id=" + id;
        return true;
    }
    error = "only http, https and market://details URLs are opened: " + url;
    return false;
}

std::unique_ptr<Backend> CreateSdlBackend(const WindowOptions& options, std::string& error) {
    SDL_SetHint(SDL_HINT_VIDEO_ALLOW_SCREENSAVER, "1");
    SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "1");
    SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
    SDL_SetHint(SDL_HINT_VIDEO_X11_NET_WM_BYPASS_COMPOSITOR, "0");
    // Without a display server SDL would fall back to its offscreen driver and draw to
    // nowhere; that counts as no display unless SDL_VIDEODRIVER asks for it.
    const bool driverChosen = NonEmptyEnv("SDL_VIDEODRIVER");
    if (!driverChosen && !NonEmptyEnv("DISPLAY") && !NonEmptyEnv("WAYLAND_DISPLAY")) {
        error = kNoDisplay;
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) {
        Log::Info(std::string("window: SDL video does not start: ") + SDL_GetError());
        error = kNoDisplay;
        return nullptr;
    }
    const std::string driver = SDL_GetCurrentVideoDriver() ? SDL_GetCurrentVideoDriver() : "";
    const bool nowhere = driver == "offscreen" || driver == "dummy" || driver == "evdev";
    if (SDL_GetNumVideoDisplays() < 1 || (nowhere && !driverChosen)) {
        SDL_QuitSubSystem(SDL_INIT_VIDEO);
        error = kNoDisplay;
        return nullptr;
    }
    if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0)
        Log::Info(std::string("input: no game controller support: ") + SDL_GetError());

    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    flags |= options.offscreen ? SDL_WINDOW_HIDDEN : SDL_WINDOW_SHOWN;
    if (options.fullscreen && !options.offscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Window* window = SDL_CreateWindow("Haulyard " HAULYARD_VERSION, SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                                          std::max(options.width, 320), std::max(options.height, 180), flags);
    if (!window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    SDL_SetWindowMinimumSize(window, 480, 270);
    SDL_Renderer* renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_TARGETTEXTURE);
    if (!renderer) renderer = SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
    if (!renderer) {
        error = std::string("cannot draw in the window: ") + SDL_GetError();
        SDL_DestroyWindow(window);
        SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_GAMECONTROLLER);
        return nullptr;
    }
    auto backend = std::make_unique<SdlBackend>(window, renderer);
    int w = 0, h = 0;
    SDL_GetRendererOutputSize(renderer, &w, &h);
    Canvas::SetScreenSize(w, h);
    audio::OpenDevice();
    return backend;
}

}  // namespace hy
