// The Options dialog's template and control numbers, shared by the resource script and the
// code. The resource compiler reads only the preprocessor, hence the macros.
#pragma once

#define IDD_OPTIONS 132
#define IDC_DEFAULT 1014
#define IDC_ALWAYS_ON_TOP 1015
#define IDC_ALWAYS_HINT 1016
#define IDC_MINIMIZE_TO_TRAY 1017
#define IDC_ALWAYS_PLAY_AGAIN 1018
#define IDC_PLAY_SOUND_STARTUP 1020
#define IDC_SOUND_FILE 1021
#define IDC_PLAY_SOUND 1022
#define IDC_BROWSE_SOUND 1023
#define IDC_PLAY_TIME 1024
#define IDC_SPEED 1025
#define IDC_STRONG_HINTS 1026
#define IDC_SPEED_BOX 1034
// The play and browse buttons' icons: a red triangle pointing right, an open folder.
#define IDI_BROWSE_SOUND 137
#define IDI_PLAY_SOUND 138
