// Placeholder until the SDL window lands: windowed runs are not available yet.
#include "platform/render/sdl_backend.h"

namespace hy {
std::unique_ptr<Backend> CreateSdlBackend(const WindowOptions&, std::string& error) {
    error = "this build has no window support yet; use --headless";
    return nullptr;
}
}  // namespace hy
