/*
 * Shows the settings in a modal dialog and writes them back when OK is accepted. Opening fills the
 * controls from the settings; each command then refreshes the level captions and either cancels or
 * applies the challenge rule before OK is tried. The board size, challenge, player count and level
 * are stored together once the grid size has passed, so a refused OK leaves them as they were. The
 * brushes live from initialisation to WM_DESTROY, and the painting in between relies on them.
 */
#include "home_dialog.h"

#include "cp1252_literal.h"
#include "dialog_brushes.h"
#include "owner_drawn_button.h"
#include "resource.h"
#include "save_file.h"
#include "settings.h"
#include "typed_numbers.h"
#include "window_state.h"

#include <cstdio>

std::int32_t home_dialog_open = 0;
std::int32_t quit_requested = 0;

namespace {

constexpr COLORREF home_background = RGB(220, 184, 255);
constexpr COLORREF ok_fill = RGB(255, 128, 128);
constexpr COLORREF cancel_fill = RGB(128, 128, 255);
constexpr COLORREF button_frame = RGB(0, 0, 0);

// Each value is the index of its brush, so the order must match the colours given to
// brushes.create; brush_count stays last to give their number.
enum Brush { background_brush, ok_brush, cancel_brush, frame_brush, brush_count };
DialogBrushes<brush_count> brushes;

// The level group and its three buttons name the level with one player and
// the statistics case with two.
constexpr int level_caption_ids[] = {IDC_HOME_LEVEL_GROUP, IDC_HOME_EASY, IDC_HOME_NORMAL, IDC_HOME_HARD};
constexpr const char* one_player_captions[] = {"Niveau", "Facile", "Normal", "Dur"};
constexpr const char* two_player_captions[] = {"Stats", "Case 1", "Case 2", "Case 3"};

// The accented letters need a conversion because MessageBoxA reads its text in the ANSI code page,
// not necessarily as UTF-8.
constexpr auto size_message =
    cp1252(u8"La gamme des valeurs pour le nombre de cases est limitée à dix-neuf!\n"
           u8"C'est déjà bien assez je crois...");
constexpr const char* size_title = "Trop la deception";
constexpr auto small_grid_question = cp1252(
    u8"Il va de soi que le jeu prend un intérêt sublime avec un tel nombre de cases...\n"
    u8"Il me semble inutile de vous demander si vous voulez tout de même appliquer ces paramètres hm...\n"
    u8"Et pourtant c'est bien ce que je suis en train de faire!");
constexpr const char* small_grid_title = "Vous ne seriez pas blonde par hasard?";
constexpr const char* challenge_message = "Le challenge n'est applicable qu'en mode 1 joueur dur.";
constexpr const char* challenge_title = "Mince alors!";

bool checked(HWND dialog, int id) {
    return IsDlgButtonChecked(dialog, id) == BST_CHECKED;
}

void show_level_captions(HWND dialog, bool two_players) {
    const char* const* captions = two_players ? two_player_captions : one_player_captions;
    for (int i = 0; i < 4; ++i) {
        SetDlgItemTextA(dialog, level_caption_ids[i], captions[i]);
    }
}

INT_PTR initialise(HWND dialog) {
    // board_size is one more than the number of cells shown: 11 is displayed as 10, and accept
    // adds the one back.
    std::snprintf(text_buffer, text_buffer_size, "%i", static_cast<int>(board_size - 1));
    SetDlgItemTextA(dialog, IDC_HOME_CELLS, text_buffer);

    brushes.create({home_background, ok_fill, cancel_fill, button_frame});
    home_dialog_open = 1;

    for (int id = IDC_HOME_EASY; id <= IDC_HOME_TWO_PLAYERS; ++id) {
        CheckDlgButton(dialog, id, BST_UNCHECKED);
    }
    // Settings outside their ranges leave their group without a choice
    // rather than check a button of the other group.
    if (player_count == 1 || player_count == 2) {
        // The ids must follow one another: player_count 1 gives the id just after "Dur", 2 the one
        // after that. The level below counts up from "Facile" in the same way.
        CheckDlgButton(dialog, IDC_HOME_HARD + player_count, BST_CHECKED);
    }
    if (level >= 0 && level <= 2) {
        CheckDlgButton(dialog, IDC_HOME_EASY + level, BST_CHECKED);
    }
    if (challenge != 0) {
        CheckDlgButton(dialog, IDC_HOME_CHALLENGE, BST_CHECKED);
    }
    show_level_captions(dialog, player_count == 2);
    return 1;
}

// "Pas Ok", Escape or the close box: the run ends.
void cancel(HWND dialog) {
    // EndDialog only marks the dialog for closing, so the next two lines still run. The result 2
    // tells this ending from the 1 of an accepted OK.
    EndDialog(dialog, 2);
    PostQuitMessage(0);
    quit_requested = 1;
}

// The challenge is for one player at "Dur" only.
void enforce_challenge_rule(HWND dialog) {
    // With "Normal" and the challenge both checked, the challenge is unchecked after the message;
    // an OK that led here still goes on, and stores challenge 0.
    if (checked(dialog, IDC_HOME_CHALLENGE) &&
        (!checked(dialog, IDC_HOME_HARD) || checked(dialog, IDC_HOME_TWO_PLAYERS))) {
        MessageBoxA(dialog, challenge_message, challenge_title, MB_OK | MB_ICONINFORMATION);
        CheckDlgButton(dialog, IDC_HOME_CHALLENGE, BST_UNCHECKED);
    }
}

// OK: checks the grid size, then stores the choices. Gives true when the
// dialog ended.
bool accept(HWND dialog) {
    GetDlgItemTextA(dialog, IDC_HOME_CELLS, text_buffer, static_cast<int>(cells_text_limit + 1));
    const std::int32_t cells = read_leading_integer(text_buffer, cells_text_limit);
    // A refused size, or any answer but yes to the question, returns before a setting is written
    // and leaves the dialog open for another entry.
    switch (grid_size_verdict(cells)) {
    case GridSizeVerdict::size_message:
        MessageBoxA(dialog, size_message.data(), size_title, MB_OK | MB_ICONSTOP);
        return false;
    case GridSizeVerdict::needs_confirmation:
        if (MessageBoxA(dialog, small_grid_question.data(), small_grid_title,
                        MB_YESNO | MB_ICONINFORMATION) != IDYES) {
            return false;
        }
        break;
    case GridSizeVerdict::accepted:
        break;
    }

    board_size = cells + 1;
    challenge = checked(dialog, IDC_HOME_CHALLENGE) ? 1 : 0;
    // With neither player button checked the mode becomes 2, and with neither "Facile" nor
    // "Normal" checked the level becomes 2.
    player_count = checked(dialog, IDC_HOME_ONE_PLAYER) ? 1 : 2;
    level = checked(dialog, IDC_HOME_EASY) ? 0 : checked(dialog, IDC_HOME_NORMAL) ? 1 : 2;

    home_dialog_open = 0;
    // Only the dialog of the first paint takes "Troujours carré" from the save file.
    if (first_paint_pending != 0) {
        keep_square = keep_square_from_record();
    }
    // Cleared after the test above, so that later dialogs leave keep_square alone. A cancelled
    // dialog does not get here and leaves the flag set.
    first_paint_pending = 0;

    EndDialog(dialog, 1);
    return true;
}

INT_PTR command(HWND dialog, int id) {
    show_level_captions(dialog, checked(dialog, IDC_HOME_TWO_PLAYERS));
    if (id == IDCANCEL) {
        cancel(dialog);
        return 0;
    }
    // Placed after the cancel branch, so that leaving brings no challenge message, and before
    // accept, so that a forbidden challenge is unchecked before it is stored.
    enforce_challenge_rule(dialog);
    if (id == IDOK) {
        return accept(dialog) ? 1 : 0;
    }
    return 0;
}

INT_PTR draw_item(const DRAWITEMSTRUCT& item) {
    if (item.CtlID != IDOK && item.CtlID != IDCANCEL) {
        return 0;
    }
    const bool ok = item.CtlID == IDOK;
    paint_owner_drawn_button(item, {ok ? brushes[ok_brush] : brushes[cancel_brush], brushes[frame_brush],
                                    false, 0, ok ? "Ok" : "Pas Ok"});
    return 1;
}

INT_PTR colour(HDC dc) {
    // Static text is drawn on this background colour, which has to equal the brush's or a patch
    // would show behind the words.
    SetBkColor(dc, home_background);
    return brush_answer(brushes[background_brush]);
}

} // namespace

INT_PTR CALLBACK home_dialog_proc(HWND dialog, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_INITDIALOG:
        return initialise(dialog);
    case WM_COMMAND:
        return command(dialog, LOWORD(w));
    case WM_DRAWITEM:
        return draw_item(*reinterpret_cast<const DRAWITEMSTRUCT*>(l));
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
        return colour(reinterpret_cast<HDC>(w));
    case WM_DESTROY:
        // The window is destroyed after EndDialog has done its work, so the brushes outlast the
        // last painting that uses them.
        brushes.release();
        return 0;
    default:
        return 0;
    }
}
