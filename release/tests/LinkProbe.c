/* A program of a levelcore user: calls each of the nine functions through the header, so that
   linking it with the release's import library shows that every one of them resolves. */
#include "levelcore.h"

int main(void) {
    CalibrationStructure cs = {0};
    double levels[256] = {0};
    int32_t modes[8];
    Frequency frequencies[8];
    const CALHandle table = LoadCALFile(0);
    int failures = 0;
    failures += PutDBMs(table, "QV-K727", MODE_DEFAULT, 7000000, levels) != CAL_OK;
    cs.structSize = sizeof cs;
    failures += GetCS(table, "QV-K727", MODE_DEFAULT, 7000000, &cs) != CAL_OK;
    failures += GetModes(table, "QV-K727", modes, sizeof modes) <= 0;
    failures +=
        GetFrequencies(table, "QV-K727", MODE_DEFAULT, frequencies, sizeof frequencies) <= 0;
    failures += DeleteFrequency(table, "QV-K727", MODE_DEFAULT, 7000000) != CAL_OK;
    failures += DeleteMode(table, "QV-K727", MODE_DEFAULT) != CAL_OK;
    failures += Unload(table) != CAL_OK;
    /* The handle is gone: nothing is written. */
    failures += SaveCALFile(table, "probe.cal") == CAL_OK;
    return failures;
}
