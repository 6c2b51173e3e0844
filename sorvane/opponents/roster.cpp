/*
 * Holds the fixed texts of the computer characters in three parallel tables, so one index must
 * mean the same character in each of them. cp1252_field turns each literal into a fixed-size array
 * of bytes, which readers use as a zero-terminated string. The character dialog adds the full
 * names to its list in table order and takes the selected index as the character number, so moving
 * an entry changes what that number stands for and must be done in all three tables.
 */
#include "roster.h"

#include "cp1252_text.h"

// Every text of the roster, written once as readable UTF-8 and stored as code page 1252 bytes.

const std::array<std::array<char, character_name_size>, character_count> character_full_names = {
    cp1252_field<character_name_size>(u8"L'ordinateur"),
    cp1252_field<character_name_size>(u8"Vifflo"),
    cp1252_field<character_name_size>(u8"Tirlou"),
    cp1252_field<character_name_size>(u8"Dr Ferragor"),
    cp1252_field<character_name_size>(u8"Super Bidou"),
    cp1252_field<character_name_size>(u8"Grondor"),
    cp1252_field<character_name_size>(u8"Clarissine"),
    cp1252_field<character_name_size>(u8"Pitou Barbouille"),
    cp1252_field<character_name_size>(u8"Plouk"),
    cp1252_field<character_name_size>(u8"Rouflon Gambade"),
    cp1252_field<character_name_size>(u8"Nini Wombalou"),
    cp1252_field<character_name_size>(u8"Bertil Grangeon"),
    cp1252_field<character_name_size>(u8"Anouva"),
    cp1252_field<character_name_size>(u8"Glub"),
};

// Entries run left to right, two to a line, so index 6 is Clarissine and index 7, to its right, is
// Pitou. Where no shorter form is wanted the full name is repeated, as for Vifflo at index 1,
// since an entry left out would shift the names after it.
const std::array<std::array<char, character_name_size>, character_count> character_short_names = {
    cp1252_field<character_name_size>(u8"L'ordi"),     cp1252_field<character_name_size>(u8"Vifflo"),
    cp1252_field<character_name_size>(u8"Tirlou"),     cp1252_field<character_name_size>(u8"Ferragor"),
    cp1252_field<character_name_size>(u8"Bidou"),      cp1252_field<character_name_size>(u8"Grondor"),
    cp1252_field<character_name_size>(u8"Clarissine"), cp1252_field<character_name_size>(u8"Pitou"),
    cp1252_field<character_name_size>(u8"Plouk"),      cp1252_field<character_name_size>(u8"Rouflon"),
    cp1252_field<character_name_size>(u8"Nini"),       cp1252_field<character_name_size>(u8"Bertil"),
    cp1252_field<character_name_size>(u8"Anouva"),     cp1252_field<character_name_size>(u8"Glub"),
};

// One byte per character, accents and line breaks included, and one byte for the terminator leave
// at most 127 characters for a text. The longest, at index 9, takes 122, so little can be added to
// it. The texts only describe: the rules follow ai_number, which the dialog lets the player set
// apart from the character. Index 3 promises lines of three, but a game has them only when
// ai_number is 3, whichever character is shown.
const std::array<std::array<char, character_description_size>, character_count> character_descriptions = {
    cp1252_field<character_description_size>(
        u8"Il s'agit de l'IA standarde. Essayez de varier un peu si vous gagnez tout le temps..."),
    cp1252_field<character_description_size>(
        u8"Ce personnage de jeux bien connu n'aime pas trop qu'on le fasse attendre."),
    cp1252_field<character_description_size>(
        u8"Tirlou est le meilleur ami de Vifflo.\nIl utilise une IA propre à lui."),
    cp1252_field<character_description_size>(u8"Il s'agit de l'ennemi de Vifflo. Comme il aime bien tricher, "
                                             u8"il a un peu modifié la règle: c'est le sorvane 3!"),
    cp1252_field<character_description_size>(u8"Bidou utilise une IA plutôt moyenne."),
    cp1252_field<character_description_size>(
        u8"Grondor est l'ennemi de Bidou.\nIl utilise une IA vraiment très agressive (propre à lui)"),
    cp1252_field<character_description_size>(u8"La princesse utilise une IA assez défensive.\nAttention: "
                                             u8"Avec elle vous perdrez si vous touchez le plafond!"),
    cp1252_field<character_description_size>(
        u8"Je sais pas ce qu'il vient faire là. Défensif et plutôt robotisé"),
    cp1252_field<character_description_size>(u8"Bon ben ce pengouin devait bien apparaître quelque part (non "
                                             u8"je ne mettrai pas Gontran!).\nUne IA spéciale en Normal."),
    cp1252_field<character_description_size>(
        u8"Rouflon bouffe des carrotes tant qu'il joue (en fait quand il joue pas aussi) ce qui le rend "
        u8"assez inattentif. IA spéciale"),
    cp1252_field<character_description_size>(
        u8"La mignone petite soeur de Barnabé Wombalou.\nSon intelligence très élevée."),
    cp1252_field<character_description_size>(
        u8"Eh oui, le sorvane 4, ça a déjà bien des années... Mais pas avec la même règle: À l'époque, "
        u8"c'était plutôt le sorvane 5!"),
    cp1252_field<character_description_size>(
        u8"Vous la connaissez?\nElle est dotée d'une IA assez spéciale (modes normal et plus)"),
    cp1252_field<character_description_size>(u8"Le héros de Bulle-o-matic y a un peu trop joué et quelque "
                                             u8"chose a déteint sur notre jeu... Devinez quoi!"),
};
