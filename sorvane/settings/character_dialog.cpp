#include "character_dialog.h"

#include "cp1252_literal.h"
#include "dialog_brushes.h"
#include "home_dialog.h"
#include "owner_drawn_button.h"
#include "resource.h"
#include "roster.h"
#include "settings.h"
#include "character_rules.h"
#include "typed_numbers.h"
#include "window_state.h"

#include <algorithm>
#include <cstdio>
#include <cstring>

namespace {

constexpr COLORREF static_background = RGB(192, 224, 255);
constexpr COLORREF list_background = RGB(255, 192, 0);
constexpr COLORREF ok_fill = RGB(128, 0, 255); // framed in the list's colour
constexpr COLORREF ok_caption = RGB(255, 255, 255);

enum Brush { static_brush, list_brush, ok_brush, brush_count };
DialogBrushes<brush_count> brushes;

// The player's name is typed into a box of this many characters at most.
constexpr int typed_name_limit = 24;

constexpr auto help_text = cp1252(
    u8"Sélectionnez le personnage contre lequel vous souhaitez vous battre dans la liste déroulante à "
    u8"gauche. \n"
    u8"Chacun de ces persos ont des propriétés différentes, des règles ou encore des IA à eux.\n"
    u8"Mais vous pouvez assigner l'IA d'un autre à un perso. Par exemple, vous pourriez jouer contre Vifflo "
    u8"avec l'IA de l'ordi (standard). Donc, sélectionnez Vifflo et mettez 0 dans la case N° d'IA (car "
    u8"l'ordi est le perso 0, vifflo le 1, tirlou le 2, etc.)\n"
    u8"Cliquez sur Ok lorsque tout est Okèèè.");
constexpr const char* help_title = "Ch'tite aide";
constexpr auto range_message = cp1252(u8"Les valeurs pour le contexte de l'IA vont de 0 à 13");
constexpr auto range_title = cp1252(u8"Déçu");
constexpr const char* engine_size_message = "Pour Nini, (IA=10) le nombre de cases est automatiquement sept.";
constexpr const char* engine_size_title = "Attention";

// Set by the cancel, so that a question answered after it (the boxes have no
// owner, the dialog stays usable behind them) changes nothing more.
bool cancelled = false;

// Length of the text in `field`, which ends at its last byte if no terminator comes first.
std::size_t bounded_length(const char* field, std::size_t last) {
    return static_cast<std::size_t>(std::find(field, field + last, '\0') - field);
}

bool is_character(std::int32_t number) {
    return number >= 0 && number < character_count;
}

int list_selection(HWND dialog) {
    return static_cast<int>(SendDlgItemMessageA(dialog, IDC_CHARACTER_LIST, LB_GETCURSEL, 0, 0));
}

void write_number(HWND dialog, int id, std::int32_t number) {
    std::snprintf(text_buffer, text_buffer_size, "%i", static_cast<int>(number));
    SetDlgItemTextA(dialog, id, text_buffer);
}

INT_PTR initialise(HWND dialog) {
    brushes.create({static_background, list_background, ok_fill});
    cancelled = false;

    for (const auto& name : character_full_names) {
        SendDlgItemMessageA(dialog, IDC_CHARACTER_LIST, LB_ADDSTRING, 0,
                            reinterpret_cast<LPARAM>(name.data()));
    }
    write_number(dialog, IDC_CHARACTER_AI_NUMBER, ai_number);
    // The name field may lack its terminator (a damaged save file): it ends
    // at its last byte then.
    char name[player_name_size];
    const std::size_t length = bounded_length(player_name, player_name_size - 1);
    std::memcpy(name, player_name, length);
    name[length] = '\0';
    SetDlgItemTextA(dialog, IDC_CHARACTER_NAME, name);

    // A character outside the roster leaves the list without a selection.
    SendDlgItemMessageA(dialog, IDC_CHARACTER_LIST, LB_SETCURSEL, is_character(character) ? character : -1,
                        0);
    return 1;
}

// Any notification of the list: the selected character is shown at once,
// here and in the main window, and proposed as computer play number.
INT_PTR list_changed(HWND dialog) {
    const int selection = list_selection(dialog);
    if (is_character(selection)) {
        SetDlgItemTextA(dialog, IDC_CHARACTER_DESCRIPTION, character_descriptions[selection].data());
    }
    character = selection;
    write_number(dialog, IDC_CHARACTER_AI_NUMBER, selection);
    if (main_window != nullptr) {
        InvalidateRect(main_window, nullptr, FALSE);
    }
    return 0;
}

INT_PTR show_help() {
    MessageBoxA(nullptr, help_text.data(), help_title, MB_OK | MB_ICONINFORMATION);
    return 0;
}

INT_PTR cancel(HWND dialog) {
    cancelled = true;
    EndDialog(dialog, 2);
    PostQuitMessage(0);
    quit_requested = 1;
    return 0;
}

// OK: the character and the name are taken at once; the computer play number
// only once it has passed its checks, so a refused number never reaches the
// game.
INT_PTR accept(HWND dialog) {
    character = list_selection(dialog);

    GetDlgItemTextA(dialog, IDC_CHARACTER_NAME, text_buffer, typed_name_limit + 1);
    const std::size_t name_length = bounded_length(text_buffer, typed_name_limit);
    std::memcpy(player_name, text_buffer, name_length);
    player_name[name_length] = '\0';

    GetDlgItemTextA(dialog, IDC_CHARACTER_AI_NUMBER, text_buffer, static_cast<int>(ai_number_text_limit + 1));
    const std::int32_t number = read_ai_number(text_buffer);
    if (!ai_number_in_range(number)) {
        MessageBoxA(nullptr, range_message.data(), range_title.data(), MB_OK | MB_ICONINFORMATION);
        return 0;
    }
    const std::int32_t demanded_size = rules_for_ai(number).demanded_board_size;
    if (demanded_size != 0 && board_size != demanded_size) {
        const int answer =
            MessageBoxA(nullptr, engine_size_message, engine_size_title, MB_OKCANCEL | MB_ICONEXCLAMATION);
        if (answer != IDOK || cancelled) {
            return 0;
        }
        board_size = demanded_size;
    }
    ai_number = number;
    EndDialog(dialog, 1);
    return 1;
}

INT_PTR command(HWND dialog, int id) {
    switch (id) {
    case IDC_CHARACTER_LIST:
        return list_changed(dialog);
    case IDC_CHARACTER_HELP:
        return show_help();
    case IDCANCEL:
        return cancel(dialog);
    case IDOK:
        return accept(dialog);
    default:
        return 0;
    }
}

INT_PTR draw_item(const DRAWITEMSTRUCT& item) {
    if (item.CtlID != IDOK) {
        return 0;
    }
    paint_owner_drawn_button(item, {brushes[ok_brush], brushes[list_brush], true, ok_caption, "Ok"});
    return 1;
}

INT_PTR colour(HDC dc, HBRUSH brush) {
    SetBkMode(dc, TRANSPARENT);
    return brush_answer(brush);
}

} // namespace

INT_PTR CALLBACK character_dialog_proc(HWND dialog, UINT message, WPARAM w, LPARAM l) {
    switch (message) {
    case WM_INITDIALOG:
        return initialise(dialog);
    case WM_COMMAND:
        return command(dialog, LOWORD(w));
    case WM_DRAWITEM:
        return draw_item(*reinterpret_cast<const DRAWITEMSTRUCT*>(l));
    case WM_CTLCOLORDLG:
        return colour(reinterpret_cast<HDC>(w), dialog_brush);
    case WM_CTLCOLORSTATIC:
        return colour(reinterpret_cast<HDC>(w), brushes[static_brush]);
    case WM_CTLCOLORLISTBOX:
        // The list fills its items with the context's background colour, and
        // only the rest with the brush.
        SetBkColor(reinterpret_cast<HDC>(w), list_background);
        return colour(reinterpret_cast<HDC>(w), brushes[list_brush]);
    case WM_DESTROY:
        brushes.release();
        return 0;
    default:
        return 0;
    }
}
