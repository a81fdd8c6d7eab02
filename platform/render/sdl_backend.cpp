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

#include "platform/audio/audio_engine.h"
#include "platform/core/log.h"
#include "platform/core/time.h"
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

/// A cached mesh drawn once into a texture (premultiplied alpha): a rectangle of an atlas
/// page, or a texture of its own when large. `texture` is null for a mesh too big to
/// keep, which is then drawn as triangles.
struct ShapeTexture {
    SDL_Texture* texture = nullptr;
    bool own = false;         // a texture of its own (else a page's)
    int w = 0, h = 0;         // texels
    float u0 = 0, v0 = 0, u1 = 1, v1 = 1;
    // The rectangle's top-left corner in mesh units, and mesh units per texel.
    float left = 0.0f, top = 0.0f, unitsPerTexel = 1.0f;
    bool flip = false;  // texel rows run down the mesh's y (its units point up)
    int64_t lastUsed = 0;
    /// A large shape with much clear space: the part that holds something, as triangles
    /// over texel points (from its corner), drawn in place of the whole quad; empty to
    /// draw the whole.
    std::vector<Vec2> partPoints;
    std::vector<int> partIndices;
};

/// A page of small cached meshes, packed in shelves, so that a run of them draws as one
/// batch with one texture.
struct AtlasPage {
    SDL_Texture* texture = nullptr;
    struct Shelf {
        int y, h, x;
    };
    std::vector<Shelf> shelves;
    int bottom = 0;
};

/// The pixels a draw may touch, grown point by point (empty while x1 < x0).
struct PixelBox {
    float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
    void Add(float x, float y) {
        x0 = std::min(x0, x);
        y0 = std::min(y0, y);
        x1 = std::max(x1, x);
        y1 = std::max(y1, y);
    }
};

constexpr int kShapeTile = 32;         // large shapes are drawn only in the bands of tiles their triangles touch
constexpr int kUiTile = 32;            // the canvases' layer is drawn in tiles of this many pixels
constexpr int kUiRestlessFrames = 8;   // canvases changed on more frames than this in a row: drawn directly
// Pages of 1024 x 1024 (4 MB): memory grows with what a scene shows, a page at a time.
constexpr int kAtlasSize = 1024;
constexpr int kAtlasPages = 12;
constexpr int kAtlasMaxShape = 384;    // larger meshes get a texture of their own
constexpr int kAtlasMaxText = 1024;    // lines of text up to this wide go on a page too
constexpr int kMaxShapeTexture = 2048;  // larger still: triangles each frame
constexpr int kShapeMargin = 2;         // texels around the mesh, for its fringe and filtering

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
        premultiplied_ = SDL_ComposeCustomBlendMode(SDL_BLENDFACTOR_ONE, SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA,
                                                    SDL_BLENDOPERATION_ADD, SDL_BLENDFACTOR_ONE,
                                                    SDL_BLENDFACTOR_ONE_MINUS_SRC_ALPHA, SDL_BLENDOPERATION_ADD);
        // Sprites and rounded boxes as textures: one quad each instead of hundreds of
        // triangles. Needs render targets and a premultiplied blend (not the software renderer).
        list_.cacheShapes = useTarget_ && std::getenv("HAULYARD_NO_SHAPE_CACHE") == nullptr && ProbePremultiplied();
        SDL_RendererInfo info{};
        SDL_GetRendererInfo(renderer_, &info);
        Log::Info(std::string("window: renderer ") + (info.name ? info.name : "?"));
        SDL_EnableScreenSaver();  // the system's setting until the game asks otherwise
        start_ = SDL_GetPerformanceCounter();
    }

    ~SdlBackend() override {
        for (auto& [key, t] : texts_) SDL_DestroyTexture(t.texture);
        for (auto& [key, t] : shapes_)
            if (t.own) SDL_DestroyTexture(t.texture);
        for (AtlasPage& p : pages_) SDL_DestroyTexture(p.texture);
        if (target_) SDL_DestroyTexture(target_);
        if (uiLayer_) SDL_DestroyTexture(uiLayer_);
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
        if (frame_ % 60 == 0) {
            EvictTexts();
            EvictShapes();
        }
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

    static void ToSdl(const std::vector<gfx::ScreenVertex>& in, std::vector<SDL_Vertex>& out) {
        out.resize(in.size());
        for (size_t i = 0; i < in.size(); ++i) out[i] = {{in[i].x, in[i].y}, {in[i].r, in[i].g, in[i].b, in[i].a}, {0.0f, 0.0f}};
    }

    // The triangles in scratch_, drawn untextured with the current blend mode.
    void DrawScratch() {
        ToSdl(scratch_.vertices, scratchVerts_);
        SDL_RenderGeometry(renderer_, nullptr, scratchVerts_.data(), static_cast<int>(scratchVerts_.size()),
                           scratch_.indices.data(), static_cast<int>(scratch_.indices.size()));
    }

    void Draw(const gfx::DrawList& list) {
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
        SDL_RenderClear(renderer_);
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        ToSdl(list.vertices, verts_);
        const size_t uiFirst = std::min(list.uiFirstCommand, list.commands.size());
        for (size_t i = 0; i < uiFirst; ++i) DrawOne(list, list.commands[i], nullptr);
        if (uiFirst == list.commands.size() || DrawUiLayer(list, uiFirst)) return;
        for (size_t i = uiFirst; i < list.commands.size(); ++i) DrawOne(list, list.commands[i], nullptr);
    }

    // One command; with `box`, the pixels it may touch are added to it.
    void DrawOne(const gfx::DrawList& list, const gfx::DrawCommand& cmd, PixelBox* box) {
        if (cmd.kind == gfx::DrawCommand::Kind::Triangles) {
            if (cmd.indexCount == 0) return;
            // Solid triangles (the sky, the ground) skip blending: cheaper per pixel.
            if (cmd.opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
            SDL_RenderGeometry(renderer_, nullptr, verts_.data(), static_cast<int>(verts_.size()),
                               list.indices.data() + cmd.firstIndex, static_cast<int>(cmd.indexCount));
            if (cmd.opaque) SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            if (box)
                for (uint32_t i = 0; i < cmd.indexCount; ++i) {
                    const gfx::ScreenVertex& v = list.vertices[static_cast<size_t>(list.indices[cmd.firstIndex + i])];
                    box->Add(v.x, v.y);
                }
        } else if (cmd.kind == gfx::DrawCommand::Kind::Cached) {
            DrawCached(list.cached[cmd.firstIndex], box);
        } else {
            DrawText(cmd.text, box);
        }
    }

    // The canvases (the HUD, the menus) come from a texture of their own, drawn again
    // only when what they show changes: most frames the HUD stands still while the world
    // moves under it, and one layer of texels costs less than its stacked shadows, boxes,
    // icons and labels. Only the tiles that hold something are drawn. False when the
    // layer is not used (no render targets, or canvases that change on every frame).
    bool DrawUiLayer(const gfx::DrawList& list, size_t first) {
        if (!list.cacheShapes || !useTarget_) return false;
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        const uint64_t signature = UiSignature(list, first, w, h);
        const bool changed = signature != uiSignature_;
        uiSignature_ = signature;
        uiRestless_ = changed ? uiRestless_ + 1 : 0;
        if (uiRestless_ > kUiRestlessFrames) {
            uiLayerValid_ = false;
            return false;
        }
        if (changed || !uiLayerValid_) {
            if (!EnsureUiLayer(w, h)) return false;
            SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
            SDL_SetRenderTarget(renderer_, uiLayer_);
            SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
            SDL_RenderClear(renderer_);
            // Blending onto transparent black leaves premultiplied colours, as in the atlas.
            SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
            const int tw = (w + kUiTile - 1) / kUiTile, th = (h + kUiTile - 1) / kUiTile;
            uiTiles_.assign(static_cast<size_t>(tw) * static_cast<size_t>(th), 0);
            for (size_t i = first; i < list.commands.size(); ++i) {
                PixelBox box;
                DrawOne(list, list.commands[i], &box);
                MarkTiles(box, tw, th);
            }
            SDL_SetRenderTarget(renderer_, previous);
            UiTileQuads(w, h, tw, th);
            uiLayerValid_ = true;
        }
        if (!uiQuadIndices_.empty())
            SDL_RenderGeometry(renderer_, uiLayer_, uiQuads_.data(), static_cast<int>(uiQuads_.size()),
                               uiQuadIndices_.data(), static_cast<int>(uiQuadIndices_.size()));
        return true;
    }

    bool EnsureUiLayer(int w, int h) {
        if (uiLayer_ && uiLayerW_ == w && uiLayerH_ == h) return true;
        if (uiLayer_) SDL_DestroyTexture(uiLayer_);
        uiLayer_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
        if (!uiLayer_) {
            Log::Warn(std::string("window: no texture for the canvases (") + SDL_GetError() + "); drawing them directly");
            useTarget_ = false;
            return false;
        }
        SDL_SetTextureBlendMode(uiLayer_, premultiplied_);
        // Drawn texel for pixel.
        SDL_SetTextureScaleMode(uiLayer_, SDL_ScaleModeNearest);
        uiLayerW_ = w;
        uiLayerH_ = h;
        return true;
    }

    void MarkTiles(const PixelBox& b, int tw, int th) {
        if (b.x1 < b.x0) return;
        // A pixel more on each side: edges are filtered and rounded.
        const int c0 = std::max(0, static_cast<int>(std::floor(b.x0 - 1.0f)) / kUiTile);
        const int r0 = std::max(0, static_cast<int>(std::floor(b.y0 - 1.0f)) / kUiTile);
        const int c1 = std::min(tw - 1, static_cast<int>(std::ceil(b.x1 + 1.0f)) / kUiTile);
        const int r1 = std::min(th - 1, static_cast<int>(std::ceil(b.y1 + 1.0f)) / kUiTile);
        for (int r = r0; r <= r1; ++r)
            for (int c = c0; c <= c1; ++c) uiTiles_[static_cast<size_t>(r) * static_cast<size_t>(tw) + static_cast<size_t>(c)] = 1;
    }

    // One quad for each run of marked tiles in a row.
    void UiTileQuads(int w, int h, int tw, int th) {
        uiQuads_.clear();
        uiQuadIndices_.clear();
        const SDL_Color white{255, 255, 255, 255};
        const float fw = static_cast<float>(w), fh = static_cast<float>(h);
        for (int r = 0; r < th; ++r) {
            for (int c = 0; c < tw;) {
                if (!uiTiles_[static_cast<size_t>(r) * static_cast<size_t>(tw) + static_cast<size_t>(c)]) {
                    ++c;
                    continue;
                }
                const int start = c;
                while (c < tw && uiTiles_[static_cast<size_t>(r) * static_cast<size_t>(tw) + static_cast<size_t>(c)]) ++c;
                const float x0 = static_cast<float>(start * kUiTile), x1 = std::min(fw, static_cast<float>(c * kUiTile));
                const float y0 = static_cast<float>(r * kUiTile), y1 = std::min(fh, static_cast<float>((r + 1) * kUiTile));
                const int base = static_cast<int>(uiQuads_.size());
                uiQuads_.push_back({{x0, y0}, white, {x0 / fw, y0 / fh}});
                uiQuads_.push_back({{x1, y0}, white, {x1 / fw, y0 / fh}});
                uiQuads_.push_back({{x1, y1}, white, {x1 / fw, y1 / fh}});
                uiQuads_.push_back({{x0, y1}, white, {x0 / fw, y1 / fh}});
                for (int k : {0, 1, 2, 0, 2, 3}) uiQuadIndices_.push_back(base + k);
            }
        }
    }

    // What the canvases draw this frame, as a hash: equal hashes draw the same pixels.
    static uint64_t UiSignature(const gfx::DrawList& list, size_t first, int w, int h) {
        uint64_t hash = 0xcbf29ce484222325ULL;
        auto mix = [&hash](const void* data, size_t n) {
            const auto* p = static_cast<const unsigned char*>(data);
            for (size_t i = 0; i < n; ++i) hash = (hash ^ p[i]) * 0x100000001b3ULL;
        };
        auto mixValue = [&mix](const auto& v) { mix(&v, sizeof v); };
        mixValue(w);
        mixValue(h);
        for (size_t i = first; i < list.commands.size(); ++i) {
            const gfx::DrawCommand& cmd = list.commands[i];
            mixValue(cmd.kind);
            if (cmd.kind == gfx::DrawCommand::Kind::Triangles) {
                mixValue(cmd.opaque);
                for (uint32_t k = 0; k < cmd.indexCount; ++k) {
                    const gfx::ScreenVertex& v = list.vertices[static_cast<size_t>(list.indices[cmd.firstIndex + k])];
                    mix(&v, sizeof v);
                }
            } else if (cmd.kind == gfx::DrawCommand::Kind::Cached) {
                const gfx::CachedMesh& c = list.cached[cmd.firstIndex];
                mixValue(c.key);
                mixValue(c.xf);
                mixValue(c.tint);
            } else {
                const gfx::TextLine& t = cmd.text;
                mix(t.text.data(), t.text.size());
                mixValue(t.px);
                mixValue(t.bold);
                mixValue(t.color);
                mixValue(t.x);
                mixValue(t.y);
                mixValue(t.shadow);
            }
        }
        return hash;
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

    // A line of text on an atlas page (premultiplied), so that the HUD's labels batch
    // with the shapes around them; nullptr when it does not fit there.
    ShapeTexture* TextInAtlas(const std::string& s, int px, bool bold) {
        const uint64_t key = std::hash<std::string>{}(s) * 0x9E3779B97F4A7C15ULL ^ static_cast<uint64_t>(px) << 1 ^
                             (bold ? 1u : 0u) ^ 0x7465787400000000ULL;
        auto it = shapes_.find(key);
        if (it != shapes_.end()) {
            it->second.lastUsed = frame_;
            return it->second.texture ? &it->second : nullptr;
        }
        ShapeTexture st;
        st.lastUsed = frame_;
        TTF_Font* font = text::Font(px, bold);
        SDL_Surface* surf = font ? TTF_RenderUTF8_Blended(font, s.c_str(), SDL_Color{255, 255, 255, 255}) : nullptr;
        SDL_Surface* argb = surf ? SDL_ConvertSurfaceFormat(surf, SDL_PIXELFORMAT_ARGB8888, 0) : nullptr;
        if (surf) SDL_FreeSurface(surf);
        int x = 0, y = 0;
        if (argb && argb->w <= kAtlasMaxText && argb->h <= kAtlasMaxShape && !(AtlasPlace(argb->w, argb->h, st.texture, x, y) ||
                                                                              (ResetAtlas(), AtlasPlace(argb->w, argb->h, st.texture, x, y)))) {
            st.texture = nullptr;
        }
        if (argb && st.texture) {
            // White text: premultiplied, each texel is its alpha in every channel.
            for (int row = 0; row < argb->h; ++row) {
                Uint32* p = reinterpret_cast<Uint32*>(static_cast<Uint8*>(argb->pixels) + row * argb->pitch);
                for (int col = 0; col < argb->w; ++col) {
                    const Uint32 a = p[col] >> 24;
                    p[col] = a << 24 | a << 16 | a << 8 | a;
                }
            }
            const SDL_Rect at{x, y, argb->w, argb->h};
            if (SDL_UpdateTexture(st.texture, &at, argb->pixels, argb->pitch) != 0) st.texture = nullptr;
            st.w = argb->w;
            st.h = argb->h;
            st.u0 = static_cast<float>(x) / kAtlasSize;
            st.v0 = static_cast<float>(y) / kAtlasSize;
            st.u1 = static_cast<float>(x + argb->w) / kAtlasSize;
            st.v1 = static_cast<float>(y + argb->h) / kAtlasSize;
        } else {
            st.texture = nullptr;
        }
        if (argb) SDL_FreeSurface(argb);
        ShapeTexture& kept = shapes_.emplace(key, st).first->second;
        return kept.texture ? &kept : nullptr;
    }

    void TextQuad(const ShapeTexture& st, float x, float y, Color color) {
        const SDL_Color tint = PremultipliedTint(color);
        const float w = static_cast<float>(st.w), h = static_cast<float>(st.h);
        SDL_Vertex quad[4] = {{{x, y}, tint, {st.u0, st.v0}},
                              {{x + w, y}, tint, {st.u1, st.v0}},
                              {{x + w, y + h}, tint, {st.u1, st.v1}},
                              {{x, y + h}, tint, {st.u0, st.v1}}};
        static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
        SDL_RenderGeometry(renderer_, st.texture, quad, 4, kQuad, 6);
    }

    void DrawText(const gfx::TextLine& line, PixelBox* box) {
        const float off = line.shadow ? std::max(1.0f, static_cast<float>(line.px) / 16.0f) : 0.0f;
        if (list_.cacheShapes) {
            if (ShapeTexture* st = TextInAtlas(line.text, line.px, line.bold)) {
                if (line.shadow) TextQuad(*st, line.x + off * 0.5f, line.y + off, {0, 0, 0, line.color.a * 0.45f});
                TextQuad(*st, line.x, line.y, line.color);
                if (box) box->Add(line.x, line.y), box->Add(line.x + static_cast<float>(st->w) + off, line.y + static_cast<float>(st->h) + off);
                return;
            }
        }
        TextTexture* t = TextureFor(line.text, line.px, line.bold);
        if (!t) return;
        if (box) box->Add(line.x, line.y), box->Add(line.x + static_cast<float>(t->w) + off, line.y + static_cast<float>(t->h) + off);
        auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        if (line.shadow) {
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

    // Whether textures drawn with the premultiplied blend work here.
    bool ProbePremultiplied() {
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, 4, 4);
        if (!t) return false;
        const bool ok = SDL_SetTextureBlendMode(t, premultiplied_) == 0;
        SDL_DestroyTexture(t);
        return ok;
    }

    static SDL_Color PremultipliedTint(Color c) {
        auto byte = [](float v) { return static_cast<Uint8>(std::lround(std::clamp(v, 0.0f, 1.0f) * 255.0f)); };
        const float a = std::clamp(c.a, 0.0f, 1.0f);
        return {byte(c.r * a), byte(c.g * a), byte(c.b * a), byte(a)};
    }

    // A free rectangle of w x h texels on an atlas page; false when every page is full.
    bool AtlasPlace(int w, int h, SDL_Texture*& page, int& x, int& y) {
        for (AtlasPage& p : pages_) {
            for (AtlasPage::Shelf& shelf : p.shelves) {
                if (h <= shelf.h && h * 4 >= shelf.h * 3 && shelf.x + w <= kAtlasSize) {
                    page = p.texture, x = shelf.x, y = shelf.y;
                    shelf.x += w + 1;
                    return true;
                }
            }
            if (p.bottom + h <= kAtlasSize) {
                p.shelves.push_back({p.bottom, h, w + 1});
                page = p.texture, x = 0, y = p.bottom;
                p.bottom += h + 1;
                return true;
            }
        }
        if (static_cast<int>(pages_.size()) >= kAtlasPages) return false;
        SDL_Texture* t = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, kAtlasSize, kAtlasSize);
        if (!t) return false;
        SDL_SetTextureBlendMode(t, premultiplied_);
        SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
        ClearTexture(t);
        pages_.push_back({t, {}, 0});
        return AtlasPlace(w, h, page, x, y);
    }

    // Every page emptied, and what was on them forgotten (drawn again when next used).
    // Draws already queued keep their order, since changing the target flushes them.
    void ResetAtlas() {
        for (AtlasPage& p : pages_) {
            ClearTexture(p.texture);
            p.shelves.clear();
            p.bottom = 0;
        }
        for (auto it = shapes_.begin(); it != shapes_.end();) {
            if (it->second.texture && !it->second.own) it = shapes_.erase(it);
            else ++it;
        }
    }

    void ClearTexture(SDL_Texture* t) {
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, t);
        SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 0);
        SDL_RenderClear(renderer_);
        SDL_SetRenderTarget(renderer_, previous);
    }

    // Draws `mesh` at its scale into an atlas rectangle or a texture of its own; an
    // empty entry for one too large.
    ShapeTexture MakeShape(const gfx::CachedMesh& c) {
        ShapeTexture st;
        Vec2 lo{1e30f, 1e30f}, hi{-1e30f, -1e30f};
        for (const gfx::Vertex& v : c.mesh->vertices) {
            lo = {std::min(lo.x, v.pos.x), std::min(lo.y, v.pos.y)};
            hi = {std::max(hi.x, v.pos.x), std::max(hi.y, v.pos.y)};
        }
        const float margin = static_cast<float>(kShapeMargin) + std::ceil(c.fringePx);
        const int w = static_cast<int>(std::ceil((hi.x - lo.x) * c.scale + 2.0f * margin));
        const int h = static_cast<int>(std::ceil((hi.y - lo.y) * c.scale + 2.0f * margin));
        if (w <= 0 || h <= 0 || w > kMaxShapeTexture || h > kMaxShapeTexture) return st;
        int x = 0, y = 0;
        if (w <= kAtlasMaxShape && h <= kAtlasMaxShape) {
            if (!AtlasPlace(w, h, st.texture, x, y)) {
                ResetAtlas();
                if (!AtlasPlace(w, h, st.texture, x, y)) return st;
            }
            st.u0 = static_cast<float>(x) / kAtlasSize;
            st.v0 = static_cast<float>(y) / kAtlasSize;
            st.u1 = static_cast<float>(x + w) / kAtlasSize;
            st.v1 = static_cast<float>(y + h) / kAtlasSize;
        } else {
            st.texture = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
            if (!st.texture) return st;
            st.own = true;
            SDL_SetTextureBlendMode(st.texture, premultiplied_);
            SDL_SetTextureScaleMode(st.texture, SDL_ScaleModeLinear);
            ClearTexture(st.texture);
        }
        st.w = w;
        st.h = h;
        st.unitsPerTexel = 1.0f / c.scale;
        // Mesh units to texels: x to the right; y downwards when the first use draws the
        // mesh upside down (sprites, whose units point up), else as it is. Any choice
        // draws right, since the quad's corners are mapped by each use's own xf.
        const bool flip = c.xf.d < 0.0f;
        st.flip = flip;
        st.left = lo.x - margin / c.scale;
        st.top = flip ? hi.y + margin / c.scale : lo.y - margin / c.scale;
        const gfx::Affine toTexels{c.scale, 0.0f, 0.0f, flip ? -c.scale : c.scale,
                                   static_cast<float>(x) - st.left * c.scale,
                                   static_cast<float>(y) + (flip ? st.top * c.scale : -st.top * c.scale)};
        scratch_.Clear();
        scratch_.AddMesh(*c.mesh, toTexels, {1, 1, 1, 1}, c.fringePx);
        gfx::ContentBands(scratch_, static_cast<float>(x), static_cast<float>(y), w, h, kShapeTile, st.partPoints,
                          st.partIndices);
        SDL_Texture* previous = SDL_GetRenderTarget(renderer_);
        SDL_SetRenderTarget(renderer_, st.texture);
        // Blending onto transparent black leaves premultiplied colours in the texture.
        SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
        DrawScratch();
        SDL_SetRenderTarget(renderer_, previous);
        return st;
    }

    void DrawCached(const gfx::CachedMesh& c, PixelBox* box) {
        auto it = shapes_.find(c.key);
        if (it == shapes_.end()) it = shapes_.emplace(c.key, MakeShape(c)).first;
        ShapeTexture& st = it->second;
        st.lastUsed = frame_;
        if (!st.texture) {
            // Too large to keep: its triangles, as without the cache.
            scratch_.Clear();
            scratch_.AddMesh(*c.mesh, c.xf, c.tint, c.fringePx);
            DrawScratch();
            if (box)
                for (const gfx::ScreenVertex& v : scratch_.vertices) box->Add(v.x, v.y);
            return;
        }
        // The rectangle's corners (or its parts') in mesh units, mapped to the screen by
        // the mesh's own xf.
        const float upt = st.unitsPerTexel, vpt = st.unitsPerTexel * (st.flip ? -1.0f : 1.0f);
        const float fw = static_cast<float>(st.w), fh = static_cast<float>(st.h);
        const SDL_Color tint = PremultipliedTint(c.tint);
        partVerts_.clear();
        auto addPoint = [&](float tx, float ty) {
            const Vec2 p = c.xf.Apply({st.left + tx * upt, st.top + ty * vpt});
            partVerts_.push_back({{p.x, p.y}, tint, {st.u0 + (st.u1 - st.u0) * tx / fw, st.v0 + (st.v1 - st.v0) * ty / fh}});
            if (box) box->Add(p.x, p.y);
        };
        static const std::vector<int> kQuad = {0, 1, 2, 0, 2, 3};
        if (st.partPoints.empty()) {
            for (const auto& [tx, ty] : {std::pair{0.0f, 0.0f}, {fw, 0.0f}, {fw, fh}, {0.0f, fh}}) addPoint(tx, ty);
        } else {
            for (const Vec2& t : st.partPoints) addPoint(t.x, t.y);
        }
        const std::vector<int>& partIndices = st.partPoints.empty() ? kQuad : st.partIndices;
        SDL_RenderGeometry(renderer_, st.texture, partVerts_.data(), static_cast<int>(partVerts_.size()), partIndices.data(),
                           static_cast<int>(partIndices.size()));
    }

    // Large shapes unused for a while give their textures back; small ones stay on their
    // page until it fills up.
    void EvictShapes() {
        for (auto it = shapes_.begin(); it != shapes_.end();) {
            if (frame_ - it->second.lastUsed > 300 && (it->second.own || !it->second.texture)) {
                if (it->second.texture) SDL_DestroyTexture(it->second.texture);
                it = shapes_.erase(it);
            } else {
                ++it;
            }
        }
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
    std::unordered_map<uint64_t, ShapeTexture> shapes_;
    std::vector<AtlasPage> pages_;
    SDL_BlendMode premultiplied_ = SDL_BLENDMODE_BLEND;
    gfx::DrawList scratch_;  // a cached mesh's triangles, when one is drawn into its texture
    std::vector<SDL_Vertex> scratchVerts_;
    std::vector<SDL_Vertex> partVerts_;  // a cached shape's corners, or its part's points
    // The canvases' layer (see DrawUiLayer).
    SDL_Texture* uiLayer_ = nullptr;
    int uiLayerW_ = 0, uiLayerH_ = 0;
    bool uiLayerValid_ = false;
    uint64_t uiSignature_ = 0;
    int uiRestless_ = 0;
    std::vector<uint8_t> uiTiles_;
    std::vector<SDL_Vertex> uiQuads_;
    std::vector<int> uiQuadIndices_;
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
