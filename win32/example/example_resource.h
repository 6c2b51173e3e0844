// Resource ids of the layer's example program.
#pragma once

#define IDR_EXAMPLE 100
#define IDS_EXAMPLE_TITLE 101
#define IDM_NEXT_COLOUR 110
#define IDM_SMOOTH 111
#define IDM_CLEAR 112
#define IDM_QUIT 113
#define IDM_SIZE_SMALL 114
#define IDM_SIZE_LARGE 115
#define IDM_SETTINGS 116
#define IDM_RESTART 117
#define IDM_ABOUT 118

// The settings dialog
#define IDD_SETTINGS 200
#define IDC_COLOUR_LIST 201
#define IDC_SHARP 202
#define IDC_SMOOTH 203
#define IDC_BAND 204
#define IDC_TEXT 205

#ifndef IDC_STATIC
#define IDC_STATIC (-1)
#endif
