// levelcore: calibration tables behind integer handles, CAL files, and the conversion of a raw
// signal-strength reading (0-255) into dBm, microvolts and an S-unit index. C99 or later, and
// C++98 or later.
//
// Nine C functions, exported undecorated with the Windows API calling convention. Every one
// returns a signed 32-bit result: a handle (0 or more), a byte count (0 or more), CAL_OK (-1) or
// one of the error codes (-2 to -18), which each declaration below lists in the order the
// function checks for them: the first failing check gives the result. Callers that bind the
// library at run time use the *Proc pointer types below; defining LEVELCORE_TYPES_ONLY before
// including this header leaves out the function declarations.
//
// A table holds receivers (by name), a receiver holds modes (by mode id), a mode holds points
// (by frequency, in hertz), a point holds 256 levels (one per raw reading) in tenths of a dBm.
// Points are listed in the order they were read from a file or stored; a file may list a
// frequency twice or out of order, and both stay so. A frequency given to GetCS, PutDBMs or
// DeleteFrequency means the first listed point of exactly that frequency.
//
// Names and modes:
// - Receiver names are NUL-terminated 8-bit texts. PutDBMs compares them without regard to
//   letter case (A-Z and a-z only) and stores at most 51 characters; every other function
//   compares them exactly, letter case included.
// - GetCS and PutDBMs take a mode as its low 8 bits (mode AND 255), MODE_DEFAULT (-1) staying
//   -1: 260 is taken as 4, -2 as 254. GetFrequencies, DeleteMode and DeleteFrequency need the
//   mode exactly as stored: 260 or -2 finds nothing.
//
// Handles: a handle names its table from LoadCALFile until Unload. Unload frees the number, and
// the next table made takes the lowest free number: a handle kept after its Unload then names
// that newer table, and calls with it change that table.
//
// Failures: no exception leaves any of the functions. A call that fails, for whatever reason,
// running out of memory included, leaves every table exactly as it was. Null pointers are
// reported by the codes below and never followed.
//
// Threads: any number of threads may call GetCS at the same time, on the same or on different
// tables. Every other call must not run at the same time as any other call, GetCS included: the
// caller serialises them.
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
// Filled by GetCS; the caller sets structSize (33) and rawLevel. 33 bytes, no padding.
typedef struct CalibrationStructure {
    uint32_t structSize;
    uint8_t rawLevel;
    double dbmLevel;             // -140 to 0
    double microvoltsRms;        // across 50 ohms
    double microvoltsPeakToPeak; // 2 x sqrt(2) x microvoltsRms
    int32_t sUnitIndex;          // 0 (S0) to 16 (S9 +70dB)
} CalibrationStructure;
#pragma pack(pop)

#if defined(__cplusplus) && __cplusplus >= 201103L
static_assert(sizeof(CalibrationStructure) == 33, "CalibrationStructure is 33 bytes, packed");
#elif !defined(__cplusplus) && defined(__STDC_VERSION__) && __STDC_VERSION__ >= 201112L
_Static_assert(sizeof(CalibrationStructure) == 33, "CalibrationStructure is 33 bytes, packed");
#else
// C99 and C++98: an array of negative size when the record is not 33 bytes.
typedef char CalibrationStructureIs33Bytes[sizeof(CalibrationStructure) == 33 ? 1 : -1];
#endif

#ifndef LEVELCORE_TYPES_ONLY
// Reads a CAL file into a new table and returns its handle; given no file name (null), makes a
// new empty table. Results: a handle (0 or more); CAL_ERR_FILE_NOT_FOUND, the file cannot be
// opened (on Windows a path past MAX_PATH is taken in its long form); CAL_ERR_LOAD, the file
// holds no receiver line, it cannot be read to its end, or memory runs out (no table is made).
// Lines that mean nothing are skipped. Of what SaveCALFile wrote, a reload keeps the points with
// their levels, in order, but of a receiver's name only the first 7 characters of its line after
// the "{": a name of 7 characters (no "}") comes back as it was, "ABCDE" as "ABCDE r", a longer one
// cut; and it skips the modes 8 to 255, which have no name in a file, with their points. (A line
// longer than 2,999 characters, which only levels far outside -140..0 read from another program's
// file make, is read in pieces.)
LEVELCORE_API CALHandle LEVELCORE_CALL LoadCALFile(const char* fileName);

// Destroys the table. Results: CAL_OK; CAL_ERR_HANDLE, no table has that handle. Allocates
// nothing.
LEVELCORE_API CALResult LEVELCORE_CALL Unload(CALHandle handle);

// The level of the raw reading cs->rawLevel at the frequency, for the receiver (exact name) and
// the mode (AND 255; when the receiver has no such mode, its MODE_DEFAULT). At a listed
// frequency: that point's level. Between listed frequencies: linear between the nearest point
// below by value (the last listed of equal ones) and the nearest above (the first listed), in
// whatever order the points are listed. Below the lowest frequency the first listed point of the
// lowest; above the highest the last listed of the highest. The level is clamped to -140..0 dBm
// (a file may hold any), and the record's other outputs follow from it. Results, checked in this
// order: CAL_ERR_CS_INVALID, cs is null; CAL_ERR_CS_SIZE, cs->structSize is not 33;
// CAL_ERR_HANDLE; CAL_ERR_RECEIVER_NAME, the name is null; CAL_ERR_RECEIVER_NOT_FOUND;
// CAL_ERR_MODE_NOT_FOUND, neither the mode nor MODE_DEFAULT; CAL_ERR_NO_FREQUENCIES, the mode
// chosen has no points (an empty mode does not fall back to MODE_DEFAULT); CAL_OK. On an error
// the record is not written. Only reads the table; allocates nothing. (CAL_ERR_RAW_RANGE is
// never returned: a raw reading of one byte is always within 0 to 255.)
LEVELCORE_API CALResult LEVELCORE_CALL GetCS(CALHandle handle, const char* receiverName,
                                             int32_t mode, Frequency frequency,
                                             CalibrationStructure* cs);

// Stores the 256 levels (dBm, by raw reading) as the point of the frequency, for the receiver
// (name letter case aside; made when missing, under the name as given) and the mode (AND 255;
// made when missing). Each level is kept to the nearest tenth of a dB, halfway going down. A
// listed frequency has its first listed point replaced where it stands; a new one is put before
// the first listed point above it (a mode stored only by PutDBMs stays in ascending order).
// Results, checked in this order: CAL_ERR_HANDLE; CAL_ERR_RECEIVER_NAME, the name is null or
// longer than 51 characters; CAL_ERR_FREQUENCY, the frequency is below 0 (0 is taken);
// CAL_ERR_DBM_ARRAY, dbms is null, or memory runs out; CAL_ERR_DBM_RANGE, a level is below
// -140 or above 0, not a number or infinite (-140 and 0 are taken); CAL_OK.
LEVELCORE_API CALResult LEVELCORE_CALL PutDBMs(CALHandle handle, const char* receiverName,
                                               int32_t mode, Frequency frequency,
                                               const double* dbms);

// Writes the table as a CAL file (receivers, modes and points in list order; modes 8 to 255 as
// "[Mode n]", which LoadCALFile skips). Follows a symbolic link and saves the file it leads to.
// A plain file is replaced through a new file written beside it ("<name>.0.tmp", or a short
// "~levelcore.0.tmp" where the name is too long for that), which gets the old file's access
// rights and attributes (on Linux its owner, mode and exactly the extended attributes of the old
// file, the access list among them, none that the new file inherited from its folder: the rights
// stay exactly as they were; a caller without the administrator's privilege cannot see
// `trusted.*` attributes, so the new file lacks any the old one had, and nothing can tell).
// Written in place, the room for the new contents taken first (where the file system cannot
// allocate ahead, by writing the part past the old end first): a file with other names, a device
// (such as NUL) or a pipe, a file in a folder where no new file may be made, on Windows a file
// that another program holds open so that it cannot be replaced, and on Linux a file whose owner
// and exact extended attributes cannot be given to the new file (one that cannot be read, of a kind
// the caller may not set or take away, or that the file system refuses), so that none is lost or
// gained. On Windows a path past MAX_PATH is taken in its long form. Results: CAL_ERR_HANDLE;
// CAL_ERR_FILE_NAME, the name is null; CAL_ERR_SAVE, the file cannot be written (a full disk, a
// size limit, no right to write it, out of memory, ...; a file past the size limit is refused
// before it is written, so that no SIGXFSZ is raised): the file is then left as it was (but for a
// disk's own error while it is written in place), and no new file is left beside it; CAL_OK.
LEVELCORE_API CALResult LEVELCORE_CALL SaveCALFile(CALHandle handle, const char* fileName);

// The size query of GetModes and GetFrequencies: the result is the number of bytes that all the
// items need (4 per mode id, 8 per frequency; 0 when there are none), whatever the buffer's size.
// With bufferSize 0 nothing is written and the buffer may be null; otherwise the first
// bufferSize / 4 (or / 8) items, in list order, are written. So: call with 0, allocate the
// bytes returned, call again with the buffer and its size.

// The mode ids of the receiver (exact name): MODE_DEFAULT as -1, others 0 to 255. Results: the
// bytes needed; CAL_ERR_HANDLE; CAL_ERR_RECEIVER_NAME, the name is null;
// CAL_ERR_RECEIVER_NOT_FOUND; CAL_ERR_BUFFER, bufferSize is not 0 and modes is null. Allocates
// nothing.
LEVELCORE_API int32_t LEVELCORE_CALL GetModes(CALHandle handle, const char* receiverName,
                                              int32_t* modes, uint32_t bufferSize);

// The frequencies of the mode (exactly as stored, no fallback to MODE_DEFAULT) of the receiver
// (exact name), in list order, repeats included. Results: the bytes needed; CAL_ERR_HANDLE;
// CAL_ERR_RECEIVER_NAME, the name is null; CAL_ERR_RECEIVER_NOT_FOUND; CAL_ERR_MODE_NOT_FOUND;
// CAL_ERR_BUFFER, bufferSize is not 0 and frequencies is null. Allocates nothing.
LEVELCORE_API int32_t LEVELCORE_CALL GetFrequencies(CALHandle handle, const char* receiverName,
                                                    int32_t mode, Frequency* frequencies,
                                                    uint32_t bufferSize);

// Removes the mode (exactly as stored; MODE_DEFAULT too) with its points from the receiver
// (exact name); the receiver stays, with or without modes. Results: CAL_ERR_HANDLE;
// CAL_ERR_RECEIVER_NAME, the name is null; CAL_ERR_RECEIVER_NOT_FOUND; CAL_ERR_MODE_NOT_FOUND;
// CAL_OK. Allocates nothing.
LEVELCORE_API CALResult LEVELCORE_CALL DeleteMode(CALHandle handle, const char* receiverName,
                                                  int32_t mode);

// Removes the first listed point of exactly that frequency from the mode (exactly as stored) of
// the receiver (exact name); the mode stays, with or without points. Results: CAL_ERR_HANDLE;
// CAL_ERR_RECEIVER_NAME, the name is null; CAL_ERR_RECEIVER_NOT_FOUND; CAL_ERR_MODE_NOT_FOUND;
// CAL_ERR_FREQUENCY_NOT_FOUND; CAL_OK. Allocates nothing.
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
