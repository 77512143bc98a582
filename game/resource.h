// Resource identifiers of freecell.exe.
#pragma once

#define IDR_MAINMENU 100
#define IDR_ACCELERATORS 101
#define IDD_GAMENUMBER 110
#define IDD_GAMEOVER 111

#define IDC_NUMBER 1001
#define IDC_SELECTGAME 1002

#define IDM_NEWGAME 40001
#define IDM_SELECTGAME 40002
#define IDM_RESTART 40003
#define IDM_EXIT 40004
#define IDM_COPY 40010
#define IDM_ABOUT 40020
