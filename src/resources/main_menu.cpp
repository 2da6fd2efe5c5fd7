// SPDX-License-Identifier: GPL-3.0-or-later
// The menu "MainMenu": the program's whole command surface, item texts as the user sees them,
// with the desktop's standard keys for the File commands. F1 is Help Contents here, where the
// focus is in the main window or its panel; a dialog's F1 is its own Help button.
#include "resources/main_menu.h"

const MenuTemplate kMainMenu{
    "MainMenu",
    {
        {"&File",
         {
             {"&New", kCmdNew, "Ctrl+N"},
             {"&Open...", kCmdOpen, "Ctrl+O"},
             {"Open &backup...", kCmdOpenBackup},
             {"Co&mpare with...", kCmdCompareWith},
             {"&Save", kCmdSave, "Ctrl+S"},
             {"Save &As...", kCmdSaveAs},
             {"&Export CSV...", kCmdExportCsv},
             {"&Import CSV...", kCmdImportCsv},
             {"Import S&tock List", kCmdImportStockList},
             {"&Print", kCmdPrint, "Ctrl+P"},
             {"Print Pre&view", kCmdPrintPreview},
             {"", 0},
             {"E&xit", kCmdExit, "Ctrl+Q"},
         }},
        {"&Edit",
         {
             {std::string(kUndoItemText), kCmdUndo, "Ctrl+Z"},
             {std::string(kRedoItemText), kCmdRedo, "Ctrl+Shift+Z"},
         }},
        {"&Radio",
         {
             {"&Get data from...", kCmdGetData},
             {"&Send data to...", kCmdSendData},
             {"&Com port setup...", kCmdPortSetup},
         }},
        {"&Memory",
         {
             {"&View...", kCmdViewMemory},
             {"&Edit as Table...", kCmdEditAsTable},
             {"&Merge from...", kCmdMerge},
             {"", 0},
             {"VFO &A...", kCmdVfoA},
             {"VFO &B...", kCmdVfoB},
             {"&Home...", kCmdHome},
             {"&Bank Allocation...", kCmdBankAllocation},
         }},
        {"&Paging",
         {
             {"&Code memories...", kCmdPageCodes},
             {"&Options...", kCmdPagingOptions},
         }},
        {"&Autodial",
         {
             {"&View...", kCmdAutodial},
         }},
        {"&Help",
         {
             {"&Contents", kCmdHelpContents, "F1"},
             {"&Search for Help on...", kCmdHelpSearch},
             {"&How to Use Help", kCmdHelpOnHelp},
             {"", 0},
             {"&About...", kCmdAbout},
         }},
    },
};
