#pragma once
// Identifiers of the Win32 front-end's resources (Korvanta.rc) and controls. The buttons carry
// the identifiers of the commands they show, so a click, a mnemonic and a shortcut all arrive as
// the same WM_COMMAND.

#define IDD_MAIN 100
#define IDD_INFO 101
#define IDA_MAIN 102
#define IDB_COPY 103

// The main window's commands.
#define ID_ASHOWFORMINFO 1001
#define ID_ACLOSEFORMMAIN 1002
#define ID_ASTARTCALC 1003
#define ID_ASHOWHELP 1004

// The main window's controls.
#define IDC_GROUPBOX1 1100
#define IDC_LABEL1 1101
#define IDC_CBGEWENSTERAR 1102
#define IDC_LABEL2 1103
#define IDC_CBYENCLINES 1104
#define IDC_UDLINES 1105
#define IDC_CBFILESIZETYPE 1106
#define IDC_GROUPBOX2 1107
#define IDC_LABEL3 1108
#define IDC_EMEESTEFFICIENTRAR 1109
#define IDC_BNCOPYRARFILESIZE 1110
#define IDC_LABEL4 1111
#define IDC_EMEESTEFFICIENTPAR 1112
#define IDC_BNCOPYPARBLOCKSIZE 1113
#define IDC_LABEL5 1114
#define IDC_LSEGMENTENPERBLOCK 1115

// The Info dialog's controls.
#define IDC_PANEL1 1200
#define IDC_LTITLE 1201
#define IDC_LPRODUCENT 1202
#define IDC_LVERSION 1203
#define IDC_LCOPYRIGHT 1204
#define IDC_LCOMMENTS 1205
#define IDC_INFOLABEL2 1206
#define IDC_URLLABEL2 1207
#define IDC_INFOLABEL1 1208
#define IDC_URLLABEL1 1209

// The window classes the templates name, so each window has a window procedure of its own.
#define KORVANTA_MAIN_CLASS "KorvantaMain"
#define KORVANTA_INFO_CLASS "KorvantaInfo"
