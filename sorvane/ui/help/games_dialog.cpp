/*
 * Runs a modal list of recorded games and turns the selected row back into an index in the
 * caller's records. The state lives on the stack of the opening function, and its address travels
 * through the creation parameter into DWLP_USER, where later messages find it. Filling the list
 * also stores the row order, which the closing step needs to translate the selection.
 */
#include "games_dialog.h"

#include "game_list_text.h"
#include "resource.h"
#include "status_line.h"
#include "window_state.h"

#include <string>

namespace {

struct GamesDialog {
    // Borrowed from the caller, and must stay unchanged while the dialog is open.
    const std::vector<GameRecord>* records;
    // Record index for each row, so the list box must keep insertion order: with three records
    // shown newest first, row 0 gives index 2.
    std::vector<std::size_t> order;
};

GamePlayers players_of(const GameRecord& record) {
    if (record.mode == 1) {
        return {one_player_game_name(1, record.character, false),
                one_player_game_name(2, record.character, false)};
    }
    return {"Joueur 1", "Joueur 2"};
}

void fill_list(HWND dialog, GamesDialog& games) {
    games.order = game_list_order(games.records->size());
    for (const std::size_t index : games.order) {
        const GameRecord& record = (*games.records)[index];
        const std::string line = game_list_line(record, players_of(record));
        SendDlgItemMessageA(dialog, IDC_GAMES_LIST, LB_ADDSTRING, 0, reinterpret_cast<LPARAM>(line.c_str()));
    }
    SendDlgItemMessageA(dialog, IDC_GAMES_LIST, LB_SETCURSEL, 0, 0);
    SetFocus(GetDlgItem(dialog, IDC_GAMES_LIST));
}

void end_with_choice(HWND dialog, const GamesDialog& games) {
    const LRESULT shown = SendDlgItemMessageA(dialog, IDC_GAMES_LIST, LB_GETCURSEL, 0, 0);
    // LB_GETCURSEL gives a negative value when no row is selected, as in an empty list; this is
    // tested before the cast to unsigned.
    if (shown < 0 || static_cast<std::size_t>(shown) >= games.order.size()) {
        EndDialog(dialog, -1);
        return;
    }
    EndDialog(dialog, static_cast<INT_PTR>(games.order[static_cast<std::size_t>(shown)]));
}

INT_PTR CALLBACK games_dialog_proc(HWND dialog, UINT message, WPARAM w, LPARAM l) {
    auto* games = reinterpret_cast<GamesDialog*>(GetWindowLongPtrA(dialog, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG:
        SetWindowLongPtrA(dialog, DWLP_USER, l);
        fill_list(dialog, *reinterpret_cast<GamesDialog*>(l));
        // The focus is the list's.
        return FALSE;
    case WM_COMMAND:
        // DWLP_USER stays null until WM_INITDIALOG has stored the pointer.
        if (games == nullptr) {
            return FALSE;
        }
        switch (LOWORD(w)) {
        case IDOK:
            end_with_choice(dialog, *games);
            return TRUE;
        case IDCANCEL:
            EndDialog(dialog, -1);
            return TRUE;
        case IDC_GAMES_LIST:
            if (HIWORD(w) == LBN_DBLCLK) {
                end_with_choice(dialog, *games);
                return TRUE;
            }
            return FALSE;
        default:
            return FALSE;
        }
    default:
        return FALSE;
    }
}

} // namespace

int choose_recorded_game(HWND owner, const std::vector<GameRecord>& records) {
    GamesDialog games{&records, {}};
    const INT_PTR chosen = DialogBoxParamA(app_instance, MAKEINTRESOURCEA(IDD_GAMES), owner,
                                           games_dialog_proc, reinterpret_cast<LPARAM>(&games));
    // DialogBoxParamA also returns -1 when the dialog cannot be created, so that case reads as no
    // choice.
    return chosen >= 0 && static_cast<std::size_t>(chosen) < records.size() ? static_cast<int>(chosen) : -1;
}
