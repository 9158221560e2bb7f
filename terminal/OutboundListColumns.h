#pragma once

// The indexes of the outbound scan list's columns, kept by the list and handed to its dialogs,
// which write their rows through them; -1 for a column the list lacks.

struct OutboundListColumns {
    int fCOLCNT = -1, fCHKBOX = -1, fDUNCDE = -1, fCHLDAT = -1, fGIPDAT = -1, fCHLTIM = -1,
        fCHLAIR = -1, fAIRNME = -1, fGUKNME = -1, fGUKGAA = -1, fSERNME = -1, fWEIGHT = -1,
        fAIRAMT = -1;
    // The day's last sequence number: read by the list when the scan dialog opens, the number
    // last used in the scan dialog.
    int gmaxcnt = 0;
};
