// The paging and autodial commands: paging options, page code memories, autodial memories.
#pragma once

int ShowPagingOptions();
int ShowPageCodes();
int ShowAutodial();
