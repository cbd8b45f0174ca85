#pragma once

// The C interface of the ToneCodec library (libToneCodec.so), loaded at run time from the
// program folder. Paths are zero-terminated UTF-8 strings (also on Windows). Every converter
// answers non-zero for success and 0 for failure; a failed call leaves none of its output files
// behind.

#include <stddef.h>
#include <stdint.h>

#ifdef __cplusplus
extern "C" {
#endif

// Encodes a WAV file at its own rate into MDM. `sideBase` (the compiler passes the output path
// again) is not used: no side file is written.
typedef int (*ConvertWAVToMDMFunction)(const char *input, const char *output, const char *sideBase);

// Receives an encoded sound: `bytes` are valid only during the call.
typedef void (*EncodedSoundSink)(void *context, const uint8_t *bytes, size_t size);

// Encodes a WAV file at its own rate into MDM, as ConvertWAVToMDM does, and hands the encoded sound
// to `sink` (called once, on success only) instead of writing a file.
typedef int (*EncodeWAVToMDMFunction)(const char *input, EncodedSoundSink sink, void *context);

// Converts a WAV or MP3 file, resampled to `sampleRate` Hz, into MDM or APM: writes the mono WAV
// that was encoded to `intermediate`, the encoded sound to `output`, and a side file (MDM:
// output + ".h", APM: output + ".apm"). A rate of 0 fails.
typedef int (*ConvertWithResampleFunction)(const char *source, const char *intermediate, const char *output,
                                           int sampleRate);

// Decodes an encoded sound (.rbf) into a 16-bit mono WAV file.
typedef int (*DecodeToWAVFunction)(const char *encoded, const char *wav);

// Decodes the encoded sound that starts at `bytes`, of which `size` bytes may be read; bytes after
// the sound's blocks are not read (in a flash image the next sound follows). Answers the sound's
// rate and sample count and checks that all its blocks are there; with `samples` null that is all,
// else the samples are written to `samples`, which has room for `capacity` of them.
typedef int (*DecodeSoundFunction)(const uint8_t *bytes, size_t size, int16_t *samples, size_t capacity,
                                   uint32_t *sampleRate, uint32_t *sampleCount);

// Why the last call on this thread failed, in words ("" after a success).
typedef const char *(*LastErrorFunction)(void);

#ifdef __cplusplus
}
#endif

// Export names.
#define TONECODEC_CONVERT_WAV_TO_MDM "ConvertWAVToMDM"
#define TONECODEC_ENCODE_WAV_TO_MDM "ToneCodecEncodeWAVToMDM"
#define TONECODEC_CONVERT_WAV_TO_APM_WITH_RESAMPLE "ConvertWAVToAPMWithResample"
#define TONECODEC_CONVERT_MP3_TO_APM_WITH_RESAMPLE "ConvertMP3ToAPMWithResample"
#define TONECODEC_CONVERT_WAV_TO_MDM_WITH_RESAMPLE "ConvertWAVToMDMWithResample"
#define TONECODEC_CONVERT_MP3_TO_MDM_WITH_RESAMPLE "ConvertMP3ToMDMWithResample"
#define TONECODEC_DECODE_TO_WAV "ToneCodecDecodeToWAV"
#define TONECODEC_DECODE_SOUND "ToneCodecDecodeSound"
#define TONECODEC_LAST_ERROR "ToneCodecLastError"
