/*
 * Shows one statistics slot in a dialog whose texts are filled in once, when it opens. The counts
 * are read at that moment, so later changes to the settings or statistics do not appear until it
 * is opened again. The background brush lives from WM_INITDIALOG to WM_DESTROY, and the colour
 * messages in between answer with it.
 */
#include "statistics_dialog.h"

#include "dialog_brushes.h"
#include "resource.h"
#include "settings.h"
#include "statistics_texts.h"
#include "window_state.h"

namespace {

constexpr COLORREF statistics_background = RGB(255, 192, 0);

DialogBrushes<1> brushes;

// Each formatted line passes through the one text_buffer, so it must be shown before the next line
// is formatted; the control keeps its own copy.
void show(HWND dialog, int id) {
    SetDlgItemTextA(dialog, id, text_buffer);
}

INT_PTR initialise(HWND dialog) {
    brushes.create({statistics_background});
    const int slot = statistics_index();
    // Settings outside their ranges could name a slot past the table: it then shows as never used.
    const StatisticsEntry* current = current_statistics_entry();
    const StatisticsEntry entry = current != nullptr ? *current : StatisticsEntry{};

    format_played_text(text_buffer, text_buffer_size, entry.played);
    show(dialog, IDC_STATS_PLAYED);
    format_won_text(text_buffer, text_buffer_size, entry.won);
    show(dialog, IDC_STATS_WON);
    format_lost_text(text_buffer, text_buffer_size, entry.lost);
    show(dialog, IDC_STATS_LOST);
    SetDlgItemTextA(dialog, IDC_STATS_COMMENT, win_share_comment(entry.won, entry.lost));
    format_share_text(text_buffer, text_buffer_size, entry.won, entry.lost);
    show(dialog, IDC_STATS_SHARE);
    format_mode_text(text_buffer, text_buffer_size, player_count, slot);
    show(dialog, IDC_STATS_MODE);
    return 1;
}

// Only "Oké!" and Enter close the dialog; Escape is ignored.
INT_PTR command(HWND dialog, int id) {
    if (id != IDOK) {
        return 0;
    }
    EndDialog(dialog, 1);
    return 1;
}

// Transparent mode keeps the labels from painting a box of their own behind the text, over the
// brush's colour.
INT_PTR colour(HDC dc) {
    SetBkMode(dc, TRANSPARENT);
    return brush_answer(brushes[0]);
}

} // namespace

// The colour messages return their brush directly, as Windows expects of a dialog procedure; for
// other messages 0 means not handled.
INT_PTR CALLBACK statistics_dialog_proc(HWND dialog, UINT message, WPARAM w, LPARAM) {
    switch (message) {
    case WM_INITDIALOG:
        return initialise(dialog);
    case WM_COMMAND:
        return command(dialog, LOWORD(w));
    case WM_CTLCOLORDLG:
    case WM_CTLCOLORSTATIC:
        return colour(reinterpret_cast<HDC>(w));
    case WM_DESTROY:
        brushes.release();
        return 0;
    default:
        return 0;
    }
}
