// The display the SDL backend opens: only real ones (X11, then Wayland), and
// the message that names the display when none opens.
#include "win32_layer/display_choice.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

using win32_layer::DisplayEnvironment;

// The environment's values are, in order, the X display, the Wayland display, the driver asked for
// and the runtime directory. The message is only the middle part of the full text.
struct Case {
    const char* what;
    DisplayEnvironment environment;
    std::vector<std::string> drivers;
    const char* message;
};

// X11 is tried first, and Wayland follows in the rows that have a runtime directory and force no
// driver. Forcing x11 or wayland leaves that one alone, and the message then speaks of its
// variable only. An empty DISPLAY counts as unset. With just a runtime directory, Wayland is still
// tried although the message reports that no display is defined.
const Case cases[] = {
    {"nothing set", {}, {"x11"}, "aucun affichage (ni DISPLAY ni WAYLAND_DISPLAY n'est défini)"},
    {"an X display",
     {":5", nullptr, nullptr, nullptr},
     {"x11"},
     "impossible d'ouvrir l'affichage X « :5 » (DISPLAY)"},
    {"an empty DISPLAY",
     {"", nullptr, nullptr, nullptr},
     {"x11"},
     "aucun affichage (ni DISPLAY ni WAYLAND_DISPLAY n'est défini)"},
    {"a Wayland display only",
     {nullptr, "wayland-1", nullptr, "/run/user/1000"},
     {"x11", "wayland"},
     "impossible d'ouvrir l'affichage Wayland « wayland-1 » (WAYLAND_DISPLAY)"},
    {"both",
     {":0", "wayland-0", nullptr, "/run/user/1000"},
     {"x11", "wayland"},
     "impossible d'ouvrir l'affichage X « :0 » (DISPLAY) ni l'affichage Wayland « wayland-0 » "
     "(WAYLAND_DISPLAY)"},
    {"Wayland's default socket",
     {nullptr, nullptr, nullptr, "/run/user/1000"},
     {"x11", "wayland"},
     "aucun affichage (ni DISPLAY ni WAYLAND_DISPLAY n'est défini)"},
    {"X11 forced",
     {nullptr, "wayland-0", "x11", "/run/user/1000"},
     {"x11"},
     "aucun affichage (DISPLAY n'est pas défini)"},
    {"X11 forced with a display",
     {":3", nullptr, "x11", nullptr},
     {"x11"},
     "impossible d'ouvrir l'affichage X « :3 » (DISPLAY)"},
    {"Wayland forced",
     {":0", nullptr, "wayland", nullptr},
     {"wayland"},
     "aucun affichage (WAYLAND_DISPLAY n'est pas défini)"},
    // Drivers that show nothing are never taken, whoever asks for them.
    {"the dummy driver asked for",
     {nullptr, nullptr, "dummy", nullptr},
     {"x11"},
     "aucun affichage (ni DISPLAY ni WAYLAND_DISPLAY n'est défini)"},
    {"the off-screen driver asked for",
     {":1", nullptr, "offscreen", nullptr},
     {"x11"},
     "impossible d'ouvrir l'affichage X « :1 » (DISPLAY)"},
};

TEST(DisplayChoice, OnlyRealDisplaysAreTriedAndTheMessageNamesThem) {
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(win32_layer::video_drivers_to_try(c.environment), c.drivers);
        // Puts the program's name and the fixed ending around the row's text, so an X display of
        // ":5" gives "jeu : impossible d'ouvrir l'affichage X « :5 » (DISPLAY) ; la fenêtre ne
        // peut pas s'ouvrir."
        EXPECT_EQ(win32_layer::no_display_message("jeu", c.environment),
                  std::string("jeu : ") + c.message + " ; la fenêtre ne peut pas s'ouvrir.");
    }
}

} // namespace
