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
