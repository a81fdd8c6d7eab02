/*
 * Keeps one process-wide map from component type names to factories, through which components are
 * made by name. The engine's own types are entered by explicit calls to each subsystem's
 * registration function.
 */
#include "platform/core/registry.h"

#include <map>

namespace hy {
namespace {
std::map<std::string, ComponentRegistry::Factory, std::less<>>& Table() {
    // Built on first use, so static initialisers elsewhere may register before main.
    static std::map<std::string, ComponentRegistry::Factory, std::less<>> table;
    return table;
}
}  // namespace

void ComponentRegistry::Add(std::string_view name, Factory factory) {
    Table().emplace(std::string(name), std::move(factory));
}

std::unique_ptr<Component> ComponentRegistry::Create(std::string_view name) {
    auto it = Table().find(name);
    return it == Table().end() ? nullptr : it->second();
}

bool ComponentRegistry::Has(std::string_view name) { return Table().find(name) != Table().end(); }

std::vector<std::string> ComponentRegistry::Names() {
    std::vector<std::string> names;
    // The map is ordered, so the names come out sorted.
    for (auto& [k, v] : Table()) names.push_back(k);
    return names;
}

}  // namespace hy

namespace hy {
void RegisterPlatformComponents() {
    RegisterPhysicsComponents();
    RegisterRenderComponents();
    RegisterUiComponents();
    RegisterAudioComponents();
}
}  // namespace hy
