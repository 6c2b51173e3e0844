// The choice of the display and the message when there is none.
#include "win32_layer/display_choice.h"

#include <cstdlib>
#include <cstring>

namespace win32_layer {
namespace {

// Chooses the video drivers to try from a snapshot of environment variables, and words the French
// error for when no display opens. The snapshot goes to both steps, and the message asks for the
// driver list again so that it names displays in the same order. A variable set to an empty value
// counts as unset when displays are looked for.
bool named(const char* value) {
    return value != nullptr && value[0] != '\0';
}

bool is(const char* value, const char* name) {
    return value != nullptr && std::strcmp(value, name) == 0;
}

} // namespace

DisplayEnvironment display_environment_of_process() {
    // getenv gives null for an unset variable, and its pointers belong to the process environment,
    // so a later setenv can invalidate them.
    return DisplayEnvironment{std::getenv("DISPLAY"), std::getenv("WAYLAND_DISPLAY"),
                              std::getenv("SDL_VIDEODRIVER"), std::getenv("XDG_RUNTIME_DIR")};
}

std::vector<std::string> video_drivers_to_try(const DisplayEnvironment& environment) {
    // Another forced value, such as "dummy", has no effect here: the list is built as if nothing
    // were forced.
    if (is(environment.forced_driver, "x11") || is(environment.forced_driver, "wayland")) {
        return {environment.forced_driver};
    }
    // Wayland without WAYLAND_DISPLAY still has its default socket.
    if (named(environment.wayland_display) || named(environment.runtime_dir)) {
        return {"x11", "wayland"};
    }
    return {"x11"};
}

std::string no_display_message(const std::string& program, const DisplayEnvironment& environment) {
    const std::vector<std::string> drivers = video_drivers_to_try(environment);
    // The displays that were named and tried.
    std::vector<std::string> tried;
    for (const std::string& driver : drivers) {
        if (driver == "x11" && named(environment.display)) {
            tried.push_back(std::string("l'affichage X « ") + environment.display + " » (DISPLAY)");
        } else if (driver == "wayland" && named(environment.wayland_display)) {
            tried.push_back(std::string("l'affichage Wayland « ") + environment.wayland_display +
                            " » (WAYLAND_DISPLAY)");
        }
    }
    std::string text = program + " : ";
    if (!tried.empty()) {
        text += "impossible d'ouvrir " + tried.front();
        if (tried.size() > 1) {
            text += " ni " + tried.back();
        }
    } else if (is(environment.forced_driver, "x11")) {
        text += "aucun affichage (DISPLAY n'est pas défini)";
    } else if (is(environment.forced_driver, "wayland")) {
        text += "aucun affichage (WAYLAND_DISPLAY n'est pas défini)";
    } else {
        // No driver is forced to x11 or wayland here, and both variables are unset, since a named
        // display would have put an entry in tried.
        text += "aucun affichage (ni DISPLAY ni WAYLAND_DISPLAY n'est défini)";
    }
    return text + " ; la fenêtre ne peut pas s'ouvrir.";
}

} // namespace win32_layer
