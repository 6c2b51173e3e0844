// MessageBoxA: a dialog built in memory, sized to its text, with its icon and
// button row.
#include "message_box.h"

#include "control_paint.h"
#include "dialog_internal.h"
#include "dialog_template.h"
#include "message_box_icons.h"
#include "message_box_layout.h"

namespace dialogs {

namespace {

// Function-local, so the list exists from the first call on, whichever of the three users in this
// file comes first.
std::vector<MessageBoxRecord>& history() {
    static std::vector<MessageBoxRecord> records;
    return records;
}

// Message boxes open inside one another when one without owner leaves its
// dialog usable; the history is trimmed only when none is open.
int open_boxes = 0;
// At the limit the older half goes at once: with 100 records, 50 are erased and the new box
// becomes the 51st. Nested boxes can push the list past 100, since trimming waits until the
// outermost has closed.
constexpr std::size_t history_limit = 100;

// Lives on the stack of MessageBoxA while its modal dialog runs; the dialog procedure works on it
// through a pointer kept in DWLP_USER. The font is deleted by MessageBoxA after the dialog has
// ended, so painting can rely on it until then.
struct MessageBoxData {
    MessageBoxLayout layout;
    MessageIcon icon = MessageIcon::none;
    std::vector<MessageButton> buttons;
    int default_index = 0;
    UINT type = 0;
    HFONT font = nullptr;
    int line_height = 13;
};

// Tells a real answer from a command id that has no button in this box.
bool has_button(const MessageBoxData& data, int id) {
    for (const MessageButton& button : data.buttons) {
        if (button.id == id) {
            return true;
        }
    }
    return false;
}

// Until WM_INITDIALOG stores the pointer, DWLP_USER holds nothing usable and `data` is null, which
// is why painting and commands test it first.
INT_PTR CALLBACK message_box_proc(HWND box, UINT message, WPARAM w, LPARAM l) {
    auto* data = reinterpret_cast<MessageBoxData*>(GetWindowLongPtrA(box, DWLP_USER));
    switch (message) {
    case WM_INITDIALOG: {
        SetWindowLongPtrA(box, DWLP_USER, l);
        data = reinterpret_cast<MessageBoxData*>(l);
        // The index is in range: MessageBoxA has replaced a too large one by 0, and
        // message_buttons gives at least one button.
        HWND first = GetDlgItem(box, data->buttons[static_cast<std::size_t>(data->default_index)].id);
        set_dialog_focus(box, first);
        return FALSE; // the focus is set
    }
    case WM_PAINT: {
        if (data == nullptr) {
            return FALSE;
        }
        PAINTSTRUCT ps;
        HDC dc = BeginPaint(box, &ps);
        if (dc != nullptr) {
            RECT client;
            GetClientRect(box, &client);
            fill_solid(dc, client, GetSysColor(COLOR_BTNFACE));
            // The picture is computed again at each paint, at the size of the layout's icon
            // rectangle, so nothing has to be cached or released.
            if (data->icon != MessageIcon::none) {
                const PixelRect& r = data->layout.icon;
                draw_argb(dc, r.left, r.top, r.right - r.left, r.bottom - r.top,
                          message_icon_pixels(data->icon, r.right - r.left));
            }
            HGDIOBJ old = SelectObject(dc, data->font);
            SetBkMode(dc, TRANSPARENT);
            SetTextColor(dc, GetSysColor(COLOR_WINDOWTEXT));
            const PixelRect& t = data->layout.text;
            // Must use the line height the layout was computed with, or the lines would drift out
            // of the text rectangle.
            draw_text_lines(dc, data->layout.lines, t.left, t.top, t.right - t.left, 0, data->line_height);
            SelectObject(dc, old);
        }
        EndPaint(box, &ps);
        return TRUE;
    }
    case WM_COMMAND: {
        // BN_CLICKED is 0, so a command that carries a bare id, such as the IDCANCEL sent for
        // Escape, passes this test like a real click.
        if (data == nullptr || HIWORD(w) != BN_CLICKED) {
            return FALSE;
        }
        const int id = LOWORD(w);
        if (id == IDCANCEL && !has_button(*data, IDCANCEL)) {
            // Escape or the close box: with OK alone they answer OK; a question
            // without Cancel must be answered with one of its buttons.
            if ((data->type & MB_TYPEMASK) == MB_OK) {
                EndDialog(box, IDOK);
            }
            return TRUE;
        }
        // Button ids double as answers: clicking "&Oui" ends the dialog with 6. Other ids are
        // swallowed without closing the box.
        if (has_button(*data, id)) {
            EndDialog(box, id);
        }
        return TRUE;
    }
    default:
        return FALSE;
    }
}

} // namespace

// Refers to the live list, not a snapshot: the next box may move or trim the records, so copy what
// must outlast it.
const std::vector<MessageBoxRecord>& message_box_history() {
    return history();
}

void clear_message_box_history() {
    history().clear();
}

} // namespace dialogs

// Blocks until the box is answered. The text is measured and laid out first, because the template
// needs the final client size and button rectangles; then the record is added, the dialog runs,
// and its answer is written into that record.
extern "C" int WINAPI MessageBoxA(HWND owner, LPCSTR text, LPCSTR caption, UINT type) {
    using namespace dialogs;
    // A handle that is no window gives a box without owner instead of a failure.
    if (owner != nullptr && !IsWindow(owner)) {
        owner = nullptr;
    }
    MessageBoxData data;
    data.type = type;
    data.icon = message_icon(type);
    data.buttons = message_buttons(type);
    // The default button sits in bits 8 to 11, counted from zero: MB_DEFBUTTON2 is 0x100 and gives
    // 1. With a lone OK button, 1 is out of range and the first button is taken.
    const UINT default_button = (type & MB_DEFMASK) >> 8;
    data.default_index = default_button < data.buttons.size() ? static_cast<int>(default_button) : 0;
    const std::string body = text != nullptr ? text : "";
    // Only a null caption gets the default title; an empty one stays empty.
    const std::string title = caption != nullptr ? caption : "Erreur";

    // Message boxes use a font of their own, the same on every system.
    data.font = CreateFontA(font_height_for_points(8), 0, 0, 0, FW_NORMAL, FALSE, FALSE, FALSE, 0, 0, 0, 0, 0,
                            "MS Sans Serif");
    // No window exists yet, so a memory DC with the box's font selected does the measuring.
    HDC measure = CreateCompatibleDC(nullptr);
    SelectObject(measure, data.font);
    MessageBoxMetrics metrics;
    metrics.line_height = line_height_of(measure);
    data.line_height = metrics.line_height;
    metrics.tab_width = tab_stop_width(measure);
    const TextWidth width = text_width_of(measure);
    data.layout = layout_message_box(body, width(title), data.icon != MessageIcon::none,
                                     static_cast<int>(data.buttons.size()), metrics, width);
    // Measuring is over. The DC goes before the font does, as a font should not be deleted while
    // selected into a DC.
    DeleteDC(measure);

    DialogTemplate t;
    // The layout is computed in pixels, so its rectangles go into the template without conversion
    // from dialog units.
    t.in_pixels = true;
    t.style = WS_POPUP | WS_CAPTION | DS_MODALFRAME | DS_CENTER;
    // A question with Yes and No has no close box: it must be answered.
    if ((type & MB_TYPEMASK) != MB_YESNO) {
        t.style |= WS_SYSMENU;
    }
    t.width = data.layout.client_width;
    t.height = data.layout.client_height;
    t.caption = title;
    t.font_face = "MS Sans Serif";
    t.point_size = 8;
    for (std::size_t i = 0; i < data.buttons.size(); ++i) {
        DialogItemTemplate item;
        item.class_name = "Button";
        item.text = data.buttons[i].caption;
        item.id = data.buttons[i].id;
        // WS_GROUP on the first button alone puts the row into one group, through which the arrow
        // keys move.
        item.style = WS_VISIBLE | WS_TABSTOP |
                     (static_cast<int>(i) == data.default_index ? BS_DEFPUSHBUTTON : BS_PUSHBUTTON) |
                     (i == 0 ? WS_GROUP : 0);
        const PixelRect& r = data.layout.buttons[i];
        item.x = r.left;
        item.y = r.top;
        item.width = r.right - r.left;
        item.height = r.bottom - r.top;
        t.items.push_back(item);
    }

    if (open_boxes == 0 && history().size() >= history_limit) {
        history().erase(history().begin(),
                        history().begin() + static_cast<std::ptrdiff_t>(history_limit / 2));
    }
    // Kept as an index because a nested box may grow the vector and move its elements.
    const std::size_t record = history().size();
    history().push_back({owner, body, title, type, 0});
    // While the count is above zero a nested box does not trim, which would shift the records
    // under the index held here.
    ++open_boxes;
    const INT_PTR answer =
        run_modal_dialog(t, nullptr, owner, message_box_proc, reinterpret_cast<LPARAM>(&data));
    --open_boxes;
    DeleteObject(data.font);
    // Zero or a negative result means that the dialog gave no answer; both are reported as 0, the
    // failure value of MessageBoxA.
    const int result = answer > 0 ? static_cast<int>(answer) : 0;
    history()[record].answer = result;
    return result;
}
