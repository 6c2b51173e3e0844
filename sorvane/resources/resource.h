// Resource ids of sorvane, shared by the resource script and the program.
#pragma once

// Strings
#define IDS_APP_TITLE 103
#define IDS_WINDOW_CLASS 109
#define IDS_DISCREET_TITLE 110

// Icons
#define IDI_SORVANE 107
#define IDI_SMALL 108
#define IDI_DISCREET 109

// Bitmaps: the board's background, the token mask and pictures, and the
// characters' portraits (IDB_CHARACTER_FIRST + character)
#define IDB_BACKGROUND 148
#define IDB_TOKEN_PLAYER2 152
#define IDB_TOKEN_FLASH 153
#define IDB_TOKEN_MASK 154
#define IDB_TOKEN_PLAYER1 155
#define IDB_TOKEN_BUBBLES 156
#define IDB_TOKEN_CROWN 157
#define IDB_TOKEN_PENGUIN 158
#define IDB_TOKEN_BULB 159
#define IDB_TOKEN_PAW 160
#define IDB_TOKEN_MOUSTACHE 161
#define IDB_CHARACTER_FIRST 30000

// Menu and accelerator table of the main window
#define IDC_SORVANE 109

// Dialogs
#define IDD_ABOUTBOX 103
#define IDD_HOME 132
#define IDD_STATISTICS 156
#define IDD_CHARACTER 161
#define IDD_GAMES 170

// Menu commands
#define IDM_ABOUT 104
#define IDM_EXIT 105
#define IDM_RESTART 32773
#define IDM_KEY_L 32774
#define IDM_HOME 32775
#define IDM_KEY_F 32776
#define IDM_PICTURES 32777
#define IDM_SMOOTH_STRETCH 32778
#define IDM_CUSTOM_COLOURS 32783
#define IDM_STATISTICS 32782
#define IDM_RATIO_2X 32785
#define IDM_RATIO_3X 32786
#define IDM_RATIO_4X 32787
#define IDM_RATIO_1X 32788
#define IDM_DISCREET 32790
#define IDM_KEEP_SQUARE 32791
// The game menu: undo and redo, then the help commands
#define IDM_UNDO 32800
#define IDM_REDO 32801
#define IDM_HINT 32802
#define IDM_ANALYSIS 32803
#define IDM_REVIEW 32804
// The review of any recorded game
#define IDM_GAMES 32805
// A new game at a step of the review
#define IDM_PLAY_ON 32806

// Controls of the home dialog
#define IDC_HOME_CELLS 1022
#define IDC_HOME_LEVEL_GROUP 1029
#define IDC_HOME_CHALLENGE 1030
#define IDC_HOME_EASY 18001
#define IDC_HOME_NORMAL 18002
#define IDC_HOME_HARD 18003
#define IDC_HOME_ONE_PLAYER 18004
#define IDC_HOME_TWO_PLAYERS 18005

// Controls of the statistics dialog
#define IDC_STATS_PLAYED 1024
#define IDC_STATS_WON 1025
#define IDC_STATS_LOST 1026
#define IDC_STATS_SHARE 1027
#define IDC_STATS_MODE 1028
#define IDC_STATS_COMMENT 1041

// Controls of the character dialog
#define IDC_CHARACTER_LIST 1031
#define IDC_CHARACTER_DESCRIPTION 1032
#define IDC_CHARACTER_NAME 1033
#define IDC_CHARACTER_AI_NUMBER 1037
#define IDC_CHARACTER_LABEL 1038
#define IDC_CHARACTER_HELP 1039

// The dialog of played games
#define IDC_GAMES_LIST 1050

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
