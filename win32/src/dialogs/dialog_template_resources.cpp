// Dialog templates from the program's compiled resource script.
#include "dialog_template.h"

#include "win32_layer/resources.h"

#include <string>

namespace dialogs {

namespace {

// An item's text: its caption, or "#n" for an ordinal (an icon by number).
std::string item_text(const win32_layer::ResourceName& name) {
    if (name.text != nullptr) {
        return name.text;
    }
    // Appended rather than "#" + ...: GCC 12 sees a false overlap in the
    // inlined insert at -O3.
    std::string text = "#";
    text += std::to_string(name.id);
    return text;
}

} // namespace

bool load_dialog_template(HINSTANCE, LPCSTR name, DialogTemplate& out) {
    const win32_layer::DialogTemplate* found = win32_layer::find_dialog(name);
    if (found == nullptr) {
        return false;
    }
    out = DialogTemplate{};
    out.style = found->style;
    out.ex_style = found->ex_style;
    out.x = found->x;
    out.y = found->y;
    out.width = found->cx;
    out.height = found->cy;
    out.caption = found->caption != nullptr ? found->caption : "";
    if (found->point_size > 0 && found->font_face != nullptr) {
        out.font_face = found->font_face;
        out.point_size = found->point_size;
        out.weight = found->weight > 0 ? found->weight : FW_NORMAL;
        out.italic = found->italic;
    }
    for (std::size_t i = 0; i < found->count; ++i) {
        const win32_layer::DialogItemTemplate& source = found->items[i];
        DialogItemTemplate item;
        item.class_name = source.class_name != nullptr ? source.class_name : "Static";
        item.text = item_text(source.text);
        item.id = source.id;
        item.style = source.style;
        item.ex_style = source.ex_style;
        item.x = source.x;
        item.y = source.y;
        item.width = source.cx;
        item.height = source.cy;
        out.items.push_back(std::move(item));
    }
    return true;
}

} // namespace dialogs
