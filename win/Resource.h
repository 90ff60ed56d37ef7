#pragma once
// Identifiers of the Win32 front-end's resources (Korvanta.rc) and controls. The buttons carry
// the identifiers of the commands they show, so a click, a mnemonic and a shortcut all arrive as
// the same WM_COMMAND.

#define IDD_MAIN 100
#define IDD_INFO 101
#define IDA_MAIN 102
#define IDB_COPY 103
#define IDD_POST 104

// The main window's commands.
#define ID_ASHOWFORMINFO 1001
#define ID_ACLOSEFORMMAIN 1002
#define ID_ASTARTCALC 1003
#define ID_ASHOWHELP 1004
#define ID_ASHOWFORMPOST 1005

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

// The post dialog's controls.
#define IDC_LPOSTVOLUME 1400
#define IDC_GBPOST 1401
#define IDC_POSTLABEL1 1402
#define IDC_CBPOSTSIZE 1403
#define IDC_CBPOSTSIZETYPE 1404
#define IDC_BNCHOOSEFILES 1405
#define IDC_BNCHOOSEFOLDER 1406
#define IDC_POSTLABEL2 1407
#define IDC_EPOSTNAME 1408
#define IDC_POSTLABEL3 1409
#define IDC_EREDUNDANCY 1410
#define IDC_UDREDUNDANCY 1411
#define IDC_GBPLAN 1412
#define IDC_POSTLABEL4 1413
#define IDC_LPOSTRARFILES 1414
#define IDC_POSTLABEL5 1415
#define IDC_LPOSTPAR2BLOCKS 1416
#define IDC_LPOSTPAR2ADVICE 1417
#define IDC_POSTLABEL6 1418
#define IDC_LPOSTRECOVERY 1419
#define IDC_POSTLABEL7 1420
#define IDC_LPOSTUPLOAD 1421
#define IDC_POSTLABEL8 1422
#define IDC_ERARCOMMAND 1423
#define IDC_BNCOPYRARCOMMAND 1424
#define IDC_POSTLABEL9 1425
#define IDC_EPAR2COMMAND 1426
#define IDC_BNCOPYPAR2COMMAND 1427
#define IDC_BNCLOSE 1428
#define IDC_BNSTOP 1429
#define IDC_LPOSTPICK 1430

// The window classes the templates name, so each window has a window procedure of its own.
#define KORVANTA_MAIN_CLASS "KorvantaMain"
#define KORVANTA_INFO_CLASS "KorvantaInfo"
#define KORVANTA_POST_CLASS "KorvantaPost"
