// levelcore.h compiled as C++: the same uses as header_check.c.
#include "levelcore.h"

static const struct {
    LoadCALFileProc loadCALFile;
    UnloadProc unload;
    GetCSProc getCS;
    PutDBMsProc putDBMs;
    SaveCALFileProc saveCALFile;
    GetModesProc getModes;
    GetFrequenciesProc getFrequencies;
    DeleteModeProc deleteMode;
    DeleteFrequencyProc deleteFrequency;
} entries = {LoadCALFile, Unload,         GetCS,      PutDBMs,        SaveCALFile,
             GetModes,    GetFrequencies, DeleteMode, DeleteFrequency};

int levelcoreHeaderCheck(void);

int levelcoreHeaderCheck(void) {
    CalibrationStructure cs;
    Frequency frequency = 7000000;
    cs.structSize = sizeof cs;
    cs.rawLevel = 0;
    return entries.getCS(0, "QV-K727", MODE_DEFAULT, frequency, &cs) == CAL_OK &&
           cs.sUnitIndex < CAL_LEVEL_COUNT;
}
