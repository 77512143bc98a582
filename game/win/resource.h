// Resource identifiers of freecell.exe.
#pragma once

// The program icon first, so that Explorer shows it for the file.
#define IDI_FREECELL 1

#define IDR_MAINMENU 100
#define IDR_ACCELERATORS 101

#define IDC_NUMBER 1001
#define IDC_SELECTGAME 1002
#define IDC_SESSION 1010
#define IDC_TOTAL 1011
#define IDC_WINSTREAK 1012
#define IDC_LOSSSTREAK 1013
#define IDC_CURRENT 1014
#define IDC_CLEAR 1015
#define IDC_MESSAGES 1020
#define IDC_DOUBLECLICKHOME 1021
#define IDC_DOUBLECLICKCELL 1022
#define IDC_QUICKPLAY 1023
#define IDC_STATUSBAR 1030

#define IDM_NEWGAME 40001
#define IDM_SELECTGAME 40002
#define IDM_RESTART 40003
#define IDM_EXIT 40004
#define IDM_UNDO 40005
#define IDM_STATISTICS 40006
#define IDM_OPTIONS 40007
#define IDM_HINT 40008
#define IDM_REDO 40011
#define IDM_DEMO 40012
#define IDM_COPY 40010
#define IDM_ABOUT 40020
