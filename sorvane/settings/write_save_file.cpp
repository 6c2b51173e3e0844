/*
 * Stores the save file and reports a failure in a modal box.
 */
#include "write_save_file.h"

#include "save_file.h"

void write_save_file(HWND owner) {
    if (store_save_file()) {
        return;
    }
    // The literals break after \xE9 because a following c would be read as another hexadecimal
    // digit.
    MessageBoxA(
        owner,
        "Impossible d'\xE9"
        "crire le fichier de sauvegarde.\n"
        "Celui-ci pourrait \xEAtre d\xE9j\xE0 utilis\xE9 par quelqu'un d'autre, interdit ou tout simplement "
        "faux.\n"
        "Essayez de le supprimer.",
        "D\xE9"
        "ception",
        MB_OK | MB_ICONEXCLAMATION);
}
