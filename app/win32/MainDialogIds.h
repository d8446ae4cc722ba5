// The main dialog's template and control numbers, shared by the resource script and the code
// (which checks them against the window's own button ids). The resource compiler reads only
// the preprocessor, hence the macros.
#pragma once

#define IDD_MAIN 103
#define IDC_AUTO_PLAY 1004
#define IDC_SHOW_HINT 1011
#define IDC_PLAY_HINT 1012
#define IDC_COLLAPSE 1013
