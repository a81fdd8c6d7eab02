// Component types by name, for the scene loader.
#pragma once
#include <functional>
#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/core/object.h"

namespace hy {

class ComponentRegistry {
public:
    using Factory = std::function<std::unique_ptr<Component>()>;
    /// Registers T under T::kTypeName. Registering a name twice keeps the first.
    template <class T>
    static void Register() {
        Add(T::kTypeName, [] { return std::make_unique<T>(); });
    }
    static void Add(std::string_view name, Factory factory);
    /// A new component of the named type, or nullptr for an unknown name.
    static std::unique_ptr<Component> Create(std::string_view name);
    static bool Has(std::string_view name);
    static std::vector<std::string> Names();
};

/// Registers the engine's own components: calls the four below.
void RegisterPlatformComponents();
void RegisterPhysicsComponents();  // platform/physics
void RegisterRenderComponents();   // platform/render
void RegisterUiComponents();       // platform/ui
void RegisterAudioComponents();    // platform/audio

}  // namespace hy
