#include "host/window/wayland_window.h"

#include <SDL.h>
#include <dlfcn.h>

#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <optional>
#include <string>
#include <string_view>

namespace linefigs {

namespace {
// Vulkan's own layout, which its headers are not needed for.
struct ExtensionProperties {
    char extensionName[256];
    std::uint32_t specVersion;
};
constexpr int vkSuccess = 0;
constexpr int vkIncomplete = 5;
constexpr std::uint32_t surfaceVersion = 25;
constexpr std::uint32_t waylandSurfaceVersion = 6;

int enumerateExtensions(const char* layer, std::uint32_t* count, ExtensionProperties* properties) {
    // The two SDL looks for before it takes a window for Vulkan on Wayland.
    static constexpr std::pair<std::string_view, std::uint32_t> offered[] = {
        {"VK_KHR_surface", surfaceVersion}, {"VK_KHR_wayland_surface", waylandSurfaceVersion}};
    if (layer != nullptr) {
        *count = 0;
        return vkSuccess;
    }
    if (properties == nullptr) {
        *count = std::size(offered);
        return vkSuccess;
    }
    const std::uint32_t given = std::min<std::uint32_t>(*count, std::size(offered));
    for (std::uint32_t i = 0; i < given; ++i) {
        properties[i] = {};
        offered[i].first.copy(properties[i].extensionName, sizeof properties[i].extensionName - 1);
        properties[i].specVersion = offered[i].second;
    }
    *count = given;
    return given < std::size(offered) ? vkIncomplete : vkSuccess;
}

// This module's own file, which SDL can load as the Vulkan library; nullopt
// when this code is linked into a program rather than a module.
std::optional<std::string> moduleFile() {
    Dl_info info{};
    if (dladdr(reinterpret_cast<void*>(&createWindowWithoutEgl), &info) == 0 ||
        info.dli_fname == nullptr) {
        return std::nullopt;
    }
    void* self = dlopen(info.dli_fname, RTLD_NOW | RTLD_LOCAL | RTLD_NOLOAD);
    if (self == nullptr) return std::nullopt;
    const bool answers = dlsym(self, "vkGetInstanceProcAddr") != nullptr;
    dlclose(self);
    if (!answers) return std::nullopt;
    return std::string(info.dli_fname);
}
}  // namespace

// What SDL looks up in the Vulkan library it loads: only the enumeration of
// instance extensions exists; everything else is "no such function".
extern "C" __attribute__((visibility("default"))) void* vkGetInstanceProcAddr(void* instance,
                                                                              const char* name) {
    if (instance == nullptr && name != nullptr &&
        std::strcmp(name, "vkEnumerateInstanceExtensionProperties") == 0) {
        return reinterpret_cast<void*>(&enumerateExtensions);
    }
    return nullptr;
}

SDL_Window* createWindowWithoutEgl(const char* title, int x, int y, int w, int h,
                                   std::uint32_t flags) {
    const char* driver = SDL_GetCurrentVideoDriver();
    const std::optional<std::string> library =
        driver != nullptr && std::string_view(driver) == "wayland" ? moduleFile() : std::nullopt;
    if (library) {
        const char* before = std::getenv("SDL_VULKAN_LIBRARY");
        const std::optional<std::string> kept =
            before != nullptr ? std::optional<std::string>(before) : std::nullopt;
        setenv("SDL_VULKAN_LIBRARY", library->c_str(), 1);
        SDL_Window* window = SDL_CreateWindow(title, x, y, w, h, flags | SDL_WINDOW_VULKAN);
        if (kept) {
            setenv("SDL_VULKAN_LIBRARY", kept->c_str(), 1);
        } else {
            unsetenv("SDL_VULKAN_LIBRARY");
        }
        if (window != nullptr) return window;
    }
    return SDL_CreateWindow(title, x, y, w, h, flags);
}

}  // namespace linefigs
