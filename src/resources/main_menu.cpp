// SPDX-License-Identifier: GPL-3.0-or-later
// The menu "MainMenu": the program's whole command surface, item texts as the user sees them.
#include "resources/main_menu.h"

const MenuTemplate kMainMenu{
    "MainMenu",
    {
        {"&File",
         {
             {"&New", kCmdNew},
             {"&Open...", kCmdOpen},
             {"&Save", kCmdSave},
             {"Save &As...", kCmdSaveAs},
             {"Export CSV...", kCmdExportCsv},
             {"Import CSV...", kCmdImportCsv},
             {"Import Stock List", kCmdImportStockList},
             {"&Print", kCmdPrint},
             {"", 0},
             {"E&xit", kCmdExit},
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
             {"Edit as Table...", kCmdEditAsTable},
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
             {"&Contents", kCmdHelpContents},
             {"&Search for Help on...", kCmdHelpSearch},
             {"&How to Use Help", kCmdHelpOnHelp},
             {"", 0},
             {"&About...", kCmdAbout},
         }},
    },
};
