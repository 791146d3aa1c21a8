// levelcore: calibration tables behind integer handles, CAL files, and the conversion of a raw
// signal-strength reading (0-255) into dBm, microvolts and an S-unit index.
//
// Nine C functions, exported undecorated with the Windows API calling convention. Every one
// returns a signed 32-bit result: a handle, a byte count, CAL_OK or one of the error codes.
// Callers that bind the library at run time use the *Proc pointer types below; defining
// LEVELCORE_TYPES_ONLY before including this header leaves out the function declarations.
//
// Failures: no exception leaves any of the functions. A call that fails, for whatever reason,
// running out of memory included, leaves every table exactly as it was. What a call returns when
// memory runs out is given with its declaration below.
//
// Threads: any number of threads may call GetCS at the same time, on the same or on different
// tables. Every other call must not run at the same time as any other call: the caller
// serialises them.
#ifndef LEVELCORE_H
#define LEVELCORE_H

#include <stdint.h>

#ifdef _WIN32
#define LEVELCORE_CALL __stdcall
#define LEVELCORE_API
#else
#define LEVELCORE_CALL
#define LEVELCORE_API __attribute__((visibility("default")))
#endif

#ifdef __cplusplus
extern "C" {
#endif

typedef int64_t Frequency; // hertz
typedef int32_t CALHandle;
typedef int32_t CALResult;

enum {
    MODE_DEFAULT = -1,
    MODE_CW = 0,
    MODE_AM = 1,
    MODE_FMN = 2,
    MODE_FMW = 3,
    MODE_LSB = 4,
    MODE_USB = 5,
    MODE_FMM = 6,
    MODE_FM6 = 7
};

enum {
    CAL_OK = -1,
    CAL_ERR_DBM_RANGE = -2,
    CAL_ERR_DBM_ARRAY = -3,
    CAL_ERR_FREQUENCY = -4,
    CAL_ERR_SAVE = -5,
    CAL_ERR_FILE_NAME = -6,
    CAL_ERR_RECEIVER_NOT_FOUND = -7,
    CAL_ERR_FILE_NOT_FOUND = -8,
    CAL_ERR_LOAD = -9,
    CAL_ERR_HANDLE = -10,
    CAL_ERR_CS_SIZE = -11,
    CAL_ERR_CS_INVALID = -12,
    CAL_ERR_RECEIVER_NAME = -13,
    CAL_ERR_MODE_NOT_FOUND = -14,
    CAL_ERR_RAW_RANGE = -15,
    CAL_ERR_BUFFER = -16,
    CAL_ERR_FREQUENCY_NOT_FOUND = -17,
    CAL_ERR_NO_FREQUENCIES = -18
};

// Levels of one frequency point: one per raw reading.
#define CAL_LEVEL_COUNT 256

#pragma pack(push, 1)
// Filled by GetCS; the caller sets structSize (33) and rawLevel.
typedef struct CalibrationStructure {
    uint32_t structSize;
    uint8_t rawLevel;
    double dbmLevel;
    double microvoltsRms;
    double microvoltsPeakToPeak;
    int32_t sUnitIndex; // 0 (S0) to 16 (S9 +70dB)
} CalibrationStructure;
#pragma pack(pop)

#ifdef __cplusplus
static_assert(sizeof(CalibrationStructure) == 33, "CalibrationStructure is 33 bytes, packed");
#else
_Static_assert(sizeof(CalibrationStructure) == 33, "CalibrationStructure is 33 bytes, packed");
#endif

#ifndef LEVELCORE_TYPES_ONLY
// Given no file name, a new empty table. Out of memory: CAL_ERR_LOAD.
LEVELCORE_API CALHandle LEVELCORE_CALL LoadCALFile(const char* fileName);
// Allocates nothing.
LEVELCORE_API CALResult LEVELCORE_CALL Unload(CALHandle handle);
// Only reads the table; allocates nothing.
LEVELCORE_API CALResult LEVELCORE_CALL GetCS(CALHandle handle, const char* receiverName,
                                             int32_t mode, Frequency frequency,
                                             CalibrationStructure* cs);
// Out of memory: CAL_ERR_DBM_ARRAY (the levels could not be stored).
LEVELCORE_API CALResult LEVELCORE_CALL PutDBMs(CALHandle handle, const char* receiverName,
                                               int32_t mode, Frequency frequency,
                                               const double* dbms);
// Follows a symbolic link and saves the file it leads to. A plain file is replaced through a new
// file written beside it, which gets the old file's access rights and attributes (on Linux its
// owner too; a file whose owner cannot be given back is written in place); a file with other
// names, a device (such as NUL) or a file that another program holds open is written in place.
// CAL_ERR_SAVE when the file cannot be written; a file that was to be replaced is then left as
// it was. Out of memory: CAL_ERR_SAVE, nothing written.
LEVELCORE_API CALResult LEVELCORE_CALL SaveCALFile(CALHandle handle, const char* fileName);
// GetModes, GetFrequencies, DeleteMode, DeleteFrequency: allocate nothing.
LEVELCORE_API int32_t LEVELCORE_CALL GetModes(CALHandle handle, const char* receiverName,
                                              int32_t* modes, uint32_t bufferSize);
LEVELCORE_API int32_t LEVELCORE_CALL GetFrequencies(CALHandle handle, const char* receiverName,
                                                    int32_t mode, Frequency* frequencies,
                                                    uint32_t bufferSize);
LEVELCORE_API CALResult LEVELCORE_CALL DeleteMode(CALHandle handle, const char* receiverName,
                                                  int32_t mode);
LEVELCORE_API CALResult LEVELCORE_CALL DeleteFrequency(CALHandle handle, const char* receiverName,
                                                       int32_t mode, Frequency frequency);
#endif

typedef CALHandle(LEVELCORE_CALL* LoadCALFileProc)(const char*);
typedef CALResult(LEVELCORE_CALL* UnloadProc)(CALHandle);
typedef CALResult(LEVELCORE_CALL* GetCSProc)(CALHandle, const char*, int32_t, Frequency,
                                             CalibrationStructure*);
typedef CALResult(LEVELCORE_CALL* PutDBMsProc)(CALHandle, const char*, int32_t, Frequency,
                                               const double*);
typedef CALResult(LEVELCORE_CALL* SaveCALFileProc)(CALHandle, const char*);
typedef int32_t(LEVELCORE_CALL* GetModesProc)(CALHandle, const char*, int32_t*, uint32_t);
typedef int32_t(LEVELCORE_CALL* GetFrequenciesProc)(CALHandle, const char*, int32_t, Frequency*,
                                                    uint32_t);
typedef CALResult(LEVELCORE_CALL* DeleteModeProc)(CALHandle, const char*, int32_t);
typedef CALResult(LEVELCORE_CALL* DeleteFrequencyProc)(CALHandle, const char*, int32_t, Frequency);

#ifdef __cplusplus
}
#endif

#endif
