#include "editor/ui/coretexttable.h"

#include <QtGlobal>

namespace vox {

// Every text the core hands to the window and the port, as the core writes it; lupdate copies
// them into editor/translations/*.ts under the context "CoreTexts". A text the core builds with
// something inside stands here as a template: %1, %2 ... where the file names, numbers or other
// texts go. Grouped by where the core builds them.
//
// A text added to the core must be added here (tests/translations checks that every literal of
// the core is found here or in editor/translations/untranslated.txt), then
// `cmake --build build --target update_translations` and translate it in the .ts files.
const std::vector<std::string> &CoreTextTemplates()
{
    static const std::vector<std::string> templates = {
        // The menu bar and the lists' context menus
        QT_TRANSLATE_NOOP("CoreTexts", "&File"),
        QT_TRANSLATE_NOOP("CoreTexts", "&New Project\tF2"),
        QT_TRANSLATE_NOOP("CoreTexts", "&Open Project\tF3"),
        QT_TRANSLATE_NOOP("CoreTexts", "&Save"),
        QT_TRANSLATE_NOOP("CoreTexts", "Save &As Project\tCtrl+S"),
        QT_TRANSLATE_NOOP("CoreTexts", "&Close Project\tCtrl+C"),
        QT_TRANSLATE_NOOP("CoreTexts", "&Load External BIN"),
        QT_TRANSLATE_NOOP("CoreTexts", "&Convert MP3/WMA to WAV"),
        QT_TRANSLATE_NOOP("CoreTexts", "E&xit\tCtrl+E"),
        QT_TRANSLATE_NOOP("CoreTexts", "&View"),
        QT_TRANSLATE_NOOP("CoreTexts", "&Toolbar"),
        QT_TRANSLATE_NOOP("CoreTexts", "&Statusbar"),
        QT_TRANSLATE_NOOP("CoreTexts", "&Waveform"),
        QT_TRANSLATE_NOOP("CoreTexts", "&Mode"),
        QT_TRANSLATE_NOOP("CoreTexts", "&MP3"),
        //: The Mode menu's item for the key control mode
        QT_TRANSLATE_NOOP("CoreTexts", "Key"),
        QT_TRANSLATE_NOOP("CoreTexts", "&One Line"),
        QT_TRANSLATE_NOOP("CoreTexts", "&Three Lines"),
        QT_TRANSLATE_NOOP("CoreTexts", "&Parallel Port"),
        QT_TRANSLATE_NOOP("CoreTexts", "&Matrix 3x8"),
        QT_TRANSLATE_NOOP("CoreTexts", "&Operation"),
        QT_TRANSLATE_NOOP("CoreTexts", "Compile (Save BIN)\tF4"),
        QT_TRANSLATE_NOOP("CoreTexts", "&Options"),
        QT_TRANSLATE_NOOP("CoreTexts", "&Key Setup"),
        QT_TRANSLATE_NOOP("CoreTexts", "&Equation Setup"),
        QT_TRANSLATE_NOOP("CoreTexts", "&Tool"),
        QT_TRANSLATE_NOOP("CoreTexts", "&Download Data\tF5"),
        QT_TRANSLATE_NOOP("CoreTexts", "&Language"),
        QT_TRANSLATE_NOOP("CoreTexts", "&Chinese"),
        QT_TRANSLATE_NOOP("CoreTexts", "&English"),
        QT_TRANSLATE_NOOP("CoreTexts", "&Help"),
        QT_TRANSLATE_NOOP("CoreTexts", "&About"),
        QT_TRANSLATE_NOOP("CoreTexts", "Help Content\tF1"),
        QT_TRANSLATE_NOOP("CoreTexts", "&Load"),
        QT_TRANSLATE_NOOP("CoreTexts", "&Delete"),
        QT_TRANSLATE_NOOP("CoreTexts", "&Empty"),
        QT_TRANSLATE_NOOP("CoreTexts", "&Play"),
        QT_TRANSLATE_NOOP("CoreTexts", "Play as encoded"),
        QT_TRANSLATE_NOOP("CoreTexts", "Play compiled image"),
        QT_TRANSLATE_NOOP("CoreTexts", "Trim silence"),
        QT_TRANSLATE_NOOP("CoreTexts", "Level loudness"),
        QT_TRANSLATE_NOOP("CoreTexts", "&Insert"),
        QT_TRANSLATE_NOOP("CoreTexts", "WAV / MP3 / WMA"),
        QT_TRANSLATE_NOOP("CoreTexts", "&10ms"),
        QT_TRANSLATE_NOOP("CoreTexts", "&20ms"),
        QT_TRANSLATE_NOOP("CoreTexts", "&50ms"),
        QT_TRANSLATE_NOOP("CoreTexts", "100ms"),
        QT_TRANSLATE_NOOP("CoreTexts", "200ms"),
        QT_TRANSLATE_NOOP("CoreTexts", "300ms"),
        QT_TRANSLATE_NOOP("CoreTexts", "&User Defined Silence"),

        // The lists' columns and rows, and the library picker
        //: Column of the row number
        QT_TRANSLATE_NOOP("CoreTexts", "No."),
        //: Column of the sound file's name
        QT_TRANSLATE_NOOP("CoreTexts", "Wav/MP3/WMA"),
        QT_TRANSLATE_NOOP("CoreTexts", "Sampling rate"),
        //: Column of the bits per sample
        QT_TRANSLATE_NOOP("CoreTexts", "Bit"),
        //: Column of mono or stereo
        QT_TRANSLATE_NOOP("CoreTexts", "Track"),
        QT_TRANSLATE_NOOP("CoreTexts", "Time"),
        //: Column of sound or silence
        QT_TRANSLATE_NOOP("CoreTexts", "Type"),
        QT_TRANSLATE_NOOP("CoreTexts", "%1 Hz"),
        //: %1 is the bits per sample
        QT_TRANSLATE_NOOP("CoreTexts", "%1 Bit"),
        QT_TRANSLATE_NOOP("CoreTexts", "MONO"),
        QT_TRANSLATE_NOOP("CoreTexts", "STEREO"),
        QT_TRANSLATE_NOOP("CoreTexts", "%1 ms"),
        //: %1 is a number of seconds
        QT_TRANSLATE_NOOP("CoreTexts", "%1 s"),
        QT_TRANSLATE_NOOP("CoreTexts", "SOUND"),
        QT_TRANSLATE_NOOP("CoreTexts", "SILENCE"),
        QT_TRANSLATE_NOOP("CoreTexts", "Sound Library"),

        // The status bar's usage figures
        //: %1 is the sound length in milliseconds
        QT_TRANSLATE_NOOP("CoreTexts", "%1 msec. total"),
        //: %1 is a percentage
        QT_TRANSLATE_NOOP("CoreTexts", "%1 % flash used"),

        // The key functions of Key Setup and the control modes of Options
        QT_TRANSLATE_NOOP("CoreTexts", "No Function"),
        QT_TRANSLATE_NOOP("CoreTexts", "Edge retrigger"),
        QT_TRANSLATE_NOOP("CoreTexts", "Edge no retrigger"),
        QT_TRANSLATE_NOOP("CoreTexts", "level hold loop"),
        QT_TRANSLATE_NOOP("CoreTexts", "level loop"),
        QT_TRANSLATE_NOOP("CoreTexts", "on/off"),
        QT_TRANSLATE_NOOP("CoreTexts", "next unloop"),
        QT_TRANSLATE_NOOP("CoreTexts", "prev unloop"),
        QT_TRANSLATE_NOOP("CoreTexts", "next loop"),
        QT_TRANSLATE_NOOP("CoreTexts", "prev loop"),
        QT_TRANSLATE_NOOP("CoreTexts", "level unloop"),
        QT_TRANSLATE_NOOP("CoreTexts", "Pause"),
        QT_TRANSLATE_NOOP("CoreTexts", "VOL +"),
        QT_TRANSLATE_NOOP("CoreTexts", "Vol -"),
        QT_TRANSLATE_NOOP("CoreTexts", "Stop"),
        QT_TRANSLATE_NOOP("CoreTexts", "One Line Mode"),
        QT_TRANSLATE_NOOP("CoreTexts", "Three Line Mode"),
        QT_TRANSLATE_NOOP("CoreTexts", "MP3 Mode"),
        QT_TRANSLATE_NOOP("CoreTexts", "3 x 8 Matrix Mode"),
        QT_TRANSLATE_NOOP("CoreTexts", "Parallel port mode"),
        QT_TRANSLATE_NOOP("CoreTexts", "Extended Mode"),
        QT_TRANSLATE_NOOP("CoreTexts", "Key Mode"),

        // Captions, questions and file dialog filters
        QT_TRANSLATE_NOOP("CoreTexts", "Error"),
        QT_TRANSLATE_NOOP("CoreTexts", "Confirm ?"),
        QT_TRANSLATE_NOOP("CoreTexts", "Confirm Delete ?"),
        QT_TRANSLATE_NOOP("CoreTexts", "Project Files(*.vxproj)"),
        QT_TRANSLATE_NOOP("CoreTexts", "Sound Files(*.wav,*.mp3,*.wma)"),
        QT_TRANSLATE_NOOP("CoreTexts", "WAV Files(*.wav)"),
        QT_TRANSLATE_NOOP("CoreTexts", "MP3 Files(*.mp3)"),
        QT_TRANSLATE_NOOP("CoreTexts", "WMA Files(*.wma)"),
        QT_TRANSLATE_NOOP("CoreTexts", "BIN Files(*.bin)"),

        // Project commands and the project file
        //: %1 is the project file, %2 why it failed
        QT_TRANSLATE_NOOP("CoreTexts", "The project file could not be written: %1\n%2"),
        //: %1 is the project file, %2 why it failed
        QT_TRANSLATE_NOOP("CoreTexts", "The project file could not be read: %1\n%2"),
        //: %1 is the project's folder, %2 why it failed
        QT_TRANSLATE_NOOP("CoreTexts", "The project folder could not be made: %1\n%2"),
        QT_TRANSLATE_NOOP("CoreTexts", "Close Project"),
        //: The window caption of a project opened read-only; %1 is the project file's name
        QT_TRANSLATE_NOOP("CoreTexts", "%1 (read-only) - RK4500 SpeechKit V1.0"),
        QT_TRANSLATE_NOOP("CoreTexts", "The project file was changed by another program. Overwrite it with this "
                                       "window's project, or reload it from disk?"),
        //: A button: write this window's project over the file another program changed
        QT_TRANSLATE_NOOP("CoreTexts", "Overwrite"),
        //: A button: read the project file again, dropping this window's changes
        QT_TRANSLATE_NOOP("CoreTexts", "Reload"),
        //: A button of the question asked when the project cannot be saved on closing
        QT_TRANSLATE_NOOP("CoreTexts", "Close without saving"),
        //: %1 says why the project could not be saved
        QT_TRANSLATE_NOOP("CoreTexts",
                          "%1\n\nClose without saving? The changes since the project was last saved will be lost."),
        //: %1 is the project file, %2 the program that holds it, %3 its process number
        QT_TRANSLATE_NOOP("CoreTexts", "The project %1 is in use by %2 (process %3). Try again when it has finished."),
        //: %1 is the project file
        QT_TRANSLATE_NOOP("CoreTexts", "The project %1 is in use by another program. Try again when it has finished."),
        //: %1 is the project file, %2 the system's reason
        QT_TRANSLATE_NOOP("CoreTexts", "The project file %1 cannot be locked: %2"),
        //: %1 says what is wrong, %2 where in the file
        QT_TRANSLATE_NOOP("CoreTexts", "%1 (at byte %2)"),
        //: %1 is the name of a record of the project file
        QT_TRANSLATE_NOOP("CoreTexts", "The file ends before the %1 record"),
        QT_TRANSLATE_NOOP("CoreTexts", "The %1 record is missing or damaged"),
        QT_TRANSLATE_NOOP("CoreTexts", "The file ends inside the %1 record"),
        QT_TRANSLATE_NOOP("CoreTexts", "Expected the %1 record, found \"%2\""),
        QT_TRANSLATE_NOOP("CoreTexts", "The file ends early"),
        QT_TRANSLATE_NOOP("CoreTexts", "The file ends inside a text"),
        QT_TRANSLATE_NOOP("CoreTexts", "A text runs past the end of the file"),
        QT_TRANSLATE_NOOP("CoreTexts", "The sound name \"%1\" is not a plain file name"),
        QT_TRANSLATE_NOOP("CoreTexts", "A sound list says it holds %1 entries, more than the file can hold"),
        //: %1 is a negative number read where a count of sounds belongs
        QT_TRANSLATE_NOOP("CoreTexts", "A sound list's count %1 is invalid"),
        QT_TRANSLATE_NOOP("CoreTexts", "A sound has an empty name"),

        // Loading sounds and the library and playlist commands
        QT_TRANSLATE_NOOP("CoreTexts", "Sound Library full!"),
        QT_TRANSLATE_NOOP("CoreTexts", "Try add fewer files!"),
        QT_TRANSLATE_NOOP("CoreTexts", "Sound file loaded already!"),
        QT_TRANSLATE_NOOP("CoreTexts",
                          "Incompatible sampling rate, pls change it in main menu before loading into the project!"),
        QT_TRANSLATE_NOOP("CoreTexts", "Empty sound library"),
        //: %1 is why a sound file could not be deleted, %2 how many sounds stayed
        QT_TRANSLATE_NOOP("CoreTexts", "%1\n%2 sound was kept in the library."),
        //: %1 is why sound files could not be deleted, %2 how many sounds stayed
        QT_TRANSLATE_NOOP("CoreTexts", "%1\n%2 sounds were kept in the library."),
        QT_TRANSLATE_NOOP("CoreTexts", "Empty playlist"),
        QT_TRANSLATE_NOOP("CoreTexts", "Full, cannot insert more!"),
        QT_TRANSLATE_NOOP("CoreTexts", "Full, cannot Insert More!"),
        QT_TRANSLATE_NOOP("CoreTexts", "Out of range! (1 - 255)"),
        QT_TRANSLATE_NOOP("CoreTexts", "Out of range! (1 - 10)"),
        QT_TRANSLATE_NOOP("CoreTexts", "Playlist full!"),
        //: %1 is the project's sound folder
        QT_TRANSLATE_NOOP("CoreTexts", "The sound folder %1 is not a folder. Nothing was loaded."),
        //: %1 says why no sound could be loaded
        QT_TRANSLATE_NOOP("CoreTexts", "%1 Nothing was loaded."),
        //: %1 is a folder of the project (the sound folder) that is a symbolic link to another folder
        QT_TRANSLATE_NOOP("CoreTexts", "The folder \"%1\" is a symbolic link: nothing is written or deleted through it."),

        // The file copier
        //: %1 is a path, %2 the system's reason
        QT_TRANSLATE_NOOP("CoreTexts", "Cannot read the attributes of %1: %2"),
        QT_TRANSLATE_NOOP("CoreTexts", "%1 not found"),
        QT_TRANSLATE_NOOP("CoreTexts", "%1 is a folder, not a file"),
        //: %1 and %2 are paths, %3 the system's reason
        QT_TRANSLATE_NOOP("CoreTexts", "Cannot copy %1 to %2: %3"),
        QT_TRANSLATE_NOOP("CoreTexts", "No error"),

        // File errors: an action, the file and the system's reason
        //: %1 is an action such as "Cannot read", %2 the file, %3 the system's reason
        QT_TRANSLATE_NOOP("CoreTexts", "%1 \"%2\": %3."),
        //: %1 is an action such as "Cannot read", %2 the file
        QT_TRANSLATE_NOOP("CoreTexts", "%1 \"%2\"."),
        QT_TRANSLATE_NOOP("CoreTexts", "Cannot read"),
        QT_TRANSLATE_NOOP("CoreTexts", "Cannot open"),
        QT_TRANSLATE_NOOP("CoreTexts", "Cannot open the folder"),
        QT_TRANSLATE_NOOP("CoreTexts", "Cannot delete"),
        QT_TRANSLATE_NOOP("CoreTexts", "Cannot create the image"),
        QT_TRANSLATE_NOOP("CoreTexts", "Cannot write the image"),
        //: %1 is a file, %2 the system's reason
        QT_TRANSLATE_NOOP("CoreTexts", "Cannot read %1: %2"),
        QT_TRANSLATE_NOOP("CoreTexts", "Cannot read %1"),
        QT_TRANSLATE_NOOP("CoreTexts", "Cannot read %1: the file is too large"),
        //: %1 is a file, %2 the system's reason
        QT_TRANSLATE_NOOP("CoreTexts", "Cannot write %1: %2"),
        QT_TRANSLATE_NOOP("CoreTexts", "Cannot write %1"),
        QT_TRANSLATE_NOOP("CoreTexts", "Cannot write %1: the sound is too long for a WAV file"),
        //: %1 is a folder, %2 the system's reason
        QT_TRANSLATE_NOOP("CoreTexts", "Cannot make a folder in %1: %2"),
        //: %1 is the system's reason
        QT_TRANSLATE_NOOP("CoreTexts", "There is no folder for temporary files: %1"),
        QT_TRANSLATE_NOOP("CoreTexts", "Cannot read %1: the file became shorter while it was read"),

        // Why a file is not read: what the user named is not a regular file
        QT_TRANSLATE_NOOP("CoreTexts", "not found"),
        QT_TRANSLATE_NOOP("CoreTexts", "it is a folder, not a file"),
        QT_TRANSLATE_NOOP("CoreTexts", "it is a pipe, which is not a regular file"),
        QT_TRANSLATE_NOOP("CoreTexts", "it is a socket, which is not a regular file"),
        QT_TRANSLATE_NOOP("CoreTexts", "it is a device, which is not a regular file"),
        QT_TRANSLATE_NOOP("CoreTexts", "it is not a regular file"),
        QT_TRANSLATE_NOOP("CoreTexts", "it is empty"),
        QT_TRANSLATE_NOOP("CoreTexts", "the file is not open"),

        // Why a library is not loaded: its file is damaged
        QT_TRANSLATE_NOOP("CoreTexts", "it is not a shared library (no ELF header)"),
        QT_TRANSLATE_NOOP("CoreTexts", "it is a library for another kind of computer"),
        QT_TRANSLATE_NOOP("CoreTexts", "the file is damaged or cut short (its program headers are missing)"),
        QT_TRANSLATE_NOOP("CoreTexts", "the file is damaged or cut short (its program headers cannot be read)"),
        QT_TRANSLATE_NOOP("CoreTexts", "the file is damaged or cut short (a segment lies past its end)"),
        QT_TRANSLATE_NOOP("CoreTexts", "cannot load %1"),
        QT_TRANSLATE_NOOP("CoreTexts", "it is not a shared library (no DLL header)"),
        QT_TRANSLATE_NOOP("CoreTexts", "it is a program, not a shared library"),
        QT_TRANSLATE_NOOP("CoreTexts", "the file is damaged or cut short (its section headers are missing)"),
        QT_TRANSLATE_NOOP("CoreTexts", "the file is damaged or cut short (its section headers cannot be read)"),
        QT_TRANSLATE_NOOP("CoreTexts", "the file is damaged or cut short (a section lies past its end)"),
        //: %1 is the number of a Windows error that has no text of the system's
        QT_TRANSLATE_NOOP("CoreTexts", "Windows error %1"),
        QT_TRANSLATE_NOOP("CoreTexts", "Reading MP3 and WMA files and changing a sound's sampling rate need the FFmpeg readers, which this Windows build leaves out; WAV files at the standard rates are read without them."),

        // Reading WAV files
        QT_TRANSLATE_NOOP("CoreTexts", "the format chunk is too short"),
        QT_TRANSLATE_NOOP("CoreTexts", "the extensible format chunk is too short"),
        //: %1 is the number of a WAV coding
        QT_TRANSLATE_NOOP("CoreTexts", "compressed WAV (format %1) is not supported; save it as PCM"),
        QT_TRANSLATE_NOOP("CoreTexts", "%1-bit samples are not supported"),
        QT_TRANSLATE_NOOP("CoreTexts", "%1 channels are not supported (one or two)"),
        QT_TRANSLATE_NOOP("CoreTexts", "the block size does not match the sample format"),
        QT_TRANSLATE_NOOP("CoreTexts", "the sample rate %1 Hz is not usable"),
        QT_TRANSLATE_NOOP("CoreTexts", "the file is empty"),
        QT_TRANSLATE_NOOP("CoreTexts", "not a WAV file (no RIFF/WAVE header)"),
        QT_TRANSLATE_NOOP("CoreTexts", "the file is cut short inside a chunk header"),
        //: %1 is the chunk's four-letter name, %2 and %3 are numbers of bytes
        QT_TRANSLATE_NOOP("CoreTexts", "the file is cut short: the \"%1\" chunk needs %2 bytes, %3 remain"),
        QT_TRANSLATE_NOOP("CoreTexts", "the sound data comes before its format"),
        QT_TRANSLATE_NOOP("CoreTexts", "the file holds no sound"),
        QT_TRANSLATE_NOOP("CoreTexts", "the file holds no sound data"),
        QT_TRANSLATE_NOOP("CoreTexts", "the file has no format chunk"),

        // Reading, decoding and converting sound files
        QT_TRANSLATE_NOOP("CoreTexts", "%1 is a folder, not a sound file"),
        QT_TRANSLATE_NOOP("CoreTexts", "%1 is not a regular file"),
        QT_TRANSLATE_NOOP("CoreTexts", "%1 is empty"),
        //: %1 is a file, %2 the decoder's reason
        QT_TRANSLATE_NOOP("CoreTexts", "%1 is not a sound file that can be read (%2)"),
        QT_TRANSLATE_NOOP("CoreTexts", "%1 holds no sound"),
        QT_TRANSLATE_NOOP("CoreTexts", "%1 does not say its sampling rate or channels"),
        QT_TRANSLATE_NOOP("CoreTexts", "%1 is damaged or cut short"),
        //: %1 is the sound file reader's library file, %2 why it cannot be loaded
        QT_TRANSLATE_NOOP("CoreTexts", "The sound file reader (%1) cannot be loaded: %2"),
        QT_TRANSLATE_NOOP("CoreTexts", "it lacks its entry points"),
        QT_TRANSLATE_NOOP("CoreTexts", "internal error: %1"),
        QT_TRANSLATE_NOOP("CoreTexts", "internal error"),
        QT_TRANSLATE_NOOP("CoreTexts", "the sound format changes partway through the file"),
        QT_TRANSLATE_NOOP("CoreTexts", "the resampler cannot take this sound format"),
        QT_TRANSLATE_NOOP("CoreTexts", "the resampler failed"),
        QT_TRANSLATE_NOOP("CoreTexts", "the sound is too long for a WAV file"),
        //: %1 is the name of a sound coding
        QT_TRANSLATE_NOOP("CoreTexts", "its sound coding (%1) cannot be decoded"),
        QT_TRANSLATE_NOOP("CoreTexts", "out of memory"),
        QT_TRANSLATE_NOOP("CoreTexts", "Cannot convert to %1 Hz"),
        //: %1 is a file, %2 why it cannot be decoded
        QT_TRANSLATE_NOOP("CoreTexts", "Cannot decode %1: %2"),
        QT_TRANSLATE_NOOP("CoreTexts", "Cannot decode %1: not enough memory for a sound this long"),
        QT_TRANSLATE_NOOP("CoreTexts", "Cannot resample from %1 Hz to %2 Hz"),
        QT_TRANSLATE_NOOP("CoreTexts", "Cannot resample: not enough memory for a sound this long"),
        QT_TRANSLATE_NOOP("CoreTexts", "MP3/WMA to WAV Convert OK!"),
        //: %1 is why it failed
        QT_TRANSLATE_NOOP("CoreTexts", "MP3/WMA to WAV Convert failed!\n%1"),

        // The speech codec
        QT_TRANSLATE_NOOP("CoreTexts", "Load ToneCodec Library Fail!"),
        QT_TRANSLATE_NOOP("CoreTexts", "Fail!"),
        //: %1 is a library file, %2 why it cannot be loaded
        QT_TRANSLATE_NOOP("CoreTexts", "Cannot load %1: %2"),
        //: %1 is the codec's library file, %2 the name of a function
        QT_TRANSLATE_NOOP("CoreTexts", "The codec library %1 has no %2"),
        //: %1 is the codec's library file
        QT_TRANSLATE_NOOP("CoreTexts", "The codec library %1 cannot be loaded"),
        //: %1 is the codec's library file, %2 why it cannot be loaded
        QT_TRANSLATE_NOOP("CoreTexts", "The codec library %1 cannot be loaded: %2"),
        //: %1 is a sound file, %2 the encoder's reason
        QT_TRANSLATE_NOOP("CoreTexts", "Cannot encode \"%1\": %2"),
        QT_TRANSLATE_NOOP("CoreTexts", "the speech codec library has no encoder"),
        QT_TRANSLATE_NOOP("CoreTexts", "the codec library has been released"),
        QT_TRANSLATE_NOOP("CoreTexts", "cancelled"),

        // Compile
        QT_TRANSLATE_NOOP("CoreTexts", "Bin File don't dit in flash"),
        //: %1 is a flash size such as 16M
        QT_TRANSLATE_NOOP("CoreTexts", "Bin File don't fit in flash! Pls select %1 flash"),
        //: %1 says why the compile stopped
        QT_TRANSLATE_NOOP("CoreTexts", "%1 No image was written."),
        QT_TRANSLATE_NOOP("CoreTexts", "The flash size selection %1 is unknown."),
        //: %1 is a number of sounds, %2 the most the image holds
        QT_TRANSLATE_NOOP("CoreTexts", "The sound library holds %1 sounds; the flash image has room for %2."),
        //: %1 is an equation number, %2 and %3 are lengths in milliseconds
        QT_TRANSLATE_NOOP("CoreTexts",
                          "Equation %1 holds a silence of %2 ms; the flash image holds silences up to %3 ms."),
        //: %1 is an equation number, %2 and %3 are numbers of bytes
        QT_TRANSLATE_NOOP("CoreTexts", "Equation %1 needs %2 bytes in the flash image, more than its slot of %3 "
                                       "bytes. Remove entries or shorten its silences."),
        //: %1 is the code file's path, %2 its name
        QT_TRANSLATE_NOOP("CoreTexts",
                          "The code file \"%1\" is missing. Put your module's %2 in the program folder."),
        //: %1 is a slot number, %2 and %3 are hexadecimal addresses
        QT_TRANSLATE_NOOP("CoreTexts", "The encoded sounds are too large for the flash image: sound slot %1 would "
                                       "start at address 0x%2, past the last address 0x%3. Remove or shorten "
                                       "sounds."),
        QT_TRANSLATE_NOOP("CoreTexts", "Pls load a external bin file!"),
        QT_TRANSLATE_NOOP("CoreTexts", "External bin too small!"),
        QT_TRANSLATE_NOOP("CoreTexts", "BIN File Saved!\nSize: %1 bytes"),
        //: %1 is the image file's path
        QT_TRANSLATE_NOOP("CoreTexts", "There is no compiled image of this project yet (%1). Compile it first with "
                                       "\"Compile (Save BIN)\"."),

        // Playing a compiled image
        QT_TRANSLATE_NOOP("CoreTexts", "equation %1"),
        QT_TRANSLATE_NOOP("CoreTexts", "key %1"),
        QT_TRANSLATE_NOOP("CoreTexts", "the image"),
        //: %1 is "equation N", "key N" or "the image", %2 what is damaged
        QT_TRANSLATE_NOOP("CoreTexts", "Cannot play %1: the image is damaged (%2)."),
        //: %1 is "equation N", %2 a slot number, %3 an address, %4 the codec's reason
        QT_TRANSLATE_NOOP("CoreTexts", "Cannot play %1: sound slot %2 at %3 holds no sound the codec can decode (%4)."),
        QT_TRANSLATE_NOOP("CoreTexts", "No image is open."),
        QT_TRANSLATE_NOOP("CoreTexts", "There is no key %1: keys are 1 to %2."),
        //: %1 is a key number, %2 why it plays nothing
        QT_TRANSLATE_NOOP("CoreTexts", "Key %1 plays nothing: %2"),
        //: %1 is a control mode
        QT_TRANSLATE_NOOP("CoreTexts", "%1 has no key table."),
        //: %1 is a control mode
        QT_TRANSLATE_NOOP("CoreTexts", "the key table of %1 has no entry for it."),
        QT_TRANSLATE_NOOP("CoreTexts", "Key %1 plays nothing: its equation byte is %2, and equations are 0 to %3."),
        QT_TRANSLATE_NOOP("CoreTexts", "There is no equation %1: equations are 0 to %2."),
        QT_TRANSLATE_NOOP("CoreTexts", "Equation %1 plays nothing: it has no entries."),
        QT_TRANSLATE_NOOP("CoreTexts", "Cannot play at %1 Hz: the output rate is %2 to %3 Hz."),
        QT_TRANSLATE_NOOP("CoreTexts", "Cannot play %1: sound slot %2 is not a slot of this image."),
        //: %1 is "equation N", %2 a number of minutes, %3 a sampling rate
        QT_TRANSLATE_NOOP("CoreTexts", "Cannot play %1: it lasts %2 minutes, longer than a WAV file holds at %3 Hz."),
        QT_TRANSLATE_NOOP("CoreTexts", "Cannot play %1: not enough memory for a sound this long."),
        //: %1 is "equation N", %2 a slot number, %3 the resampler's reason
        QT_TRANSLATE_NOOP("CoreTexts", "Cannot play %1: sound slot %2 cannot be resampled (%3)."),

        // What is wrong inside a flash image
        //: %1 is an equation number, %2 what is wrong with it
        QT_TRANSLATE_NOOP("CoreTexts", "equation %1: %2"),
        //: %1 is a slot number, %2 what is wrong with it
        QT_TRANSLATE_NOOP("CoreTexts", "sound slot %1: %2"),
        QT_TRANSLATE_NOOP("CoreTexts", "header bytes 0, 3 and 5 are not 0xFF"),
        QT_TRANSLATE_NOOP("CoreTexts", "header byte 1 is %1, neither 0x00 (external mode) nor 0x08"),
        QT_TRANSLATE_NOOP("CoreTexts", "external mode, but header bytes 8 and 9 are not 0xFF"),
        QT_TRANSLATE_NOOP("CoreTexts", "control mode code %1 at byte 2 is unknown"),
        QT_TRANSLATE_NOOP("CoreTexts", "flash size code %1 at byte 30 is unknown"),
        QT_TRANSLATE_NOOP("CoreTexts", "parallel port mode, but the repeated equation byte of key 1 differs"),
        QT_TRANSLATE_NOOP("CoreTexts", "the entry at byte %1 spills out of its 256-byte slot"),
        QT_TRANSLATE_NOOP("CoreTexts", "unknown entry code %1 at byte %2"),
        QT_TRANSLATE_NOOP("CoreTexts", "sound slot %1 does not exist"),
        QT_TRANSLATE_NOOP("CoreTexts", "silence chunk %1 %2 is not one the compiler writes"),
        QT_TRANSLATE_NOOP("CoreTexts", "bytes after the end of its entries are not 0xFF"),
        QT_TRANSLATE_NOOP("CoreTexts", "byte 28 holds %1, but the first empty equation gives %2"),
        QT_TRANSLATE_NOOP("CoreTexts", "directory bytes 5 to 7 are not 88 01 FF"),
        QT_TRANSLATE_NOOP("CoreTexts", "rate code %1 %2 is unknown"),
        QT_TRANSLATE_NOOP("CoreTexts", "the address bytes do not hold an address"),
        QT_TRANSLATE_NOOP("CoreTexts", "address %1 lies before the sound data at 0x17FF0"),
        QT_TRANSLATE_NOOP("CoreTexts", "address %1 lies past the end of the file"),
        QT_TRANSLATE_NOOP("CoreTexts", "starts at %1, not at 0x17FF0"),
        QT_TRANSLATE_NOOP("CoreTexts", "starts before sound slot %1 (the sound data spills)"),
        //: %1 is a sound slot number, %2 its address
        QT_TRANSLATE_NOOP("CoreTexts", "starts at the same address as sound slot %1 at %2: the slots overlap"),
        //: %1 is a number of bytes, %2 a sound slot number, %3 its address
        QT_TRANSLATE_NOOP("CoreTexts", "its sound (%1 bytes) runs into sound slot %2 at %3: the slots overlap"),
        QT_TRANSLATE_NOOP("CoreTexts", "the filler runs past the end of the file"),
        QT_TRANSLATE_NOOP("CoreTexts", "the filler slots do not hold copies of one 68-byte encoded silence"),
        QT_TRANSLATE_NOOP("CoreTexts", "its data runs past the end of the file"),
        QT_TRANSLATE_NOOP("CoreTexts", "external mode, but the external code window at 0x8000 is empty"),
        QT_TRANSLATE_NOOP("CoreTexts", "the external code window at 0x8000 holds data, but external mode is off"),
        QT_TRANSLATE_NOOP("CoreTexts",
                          "the file length %1 is not a flash size class: the image is cut short or was not padded"),
        //: %1 is a number of bytes, %2 a flash size such as 16M
        QT_TRANSLATE_NOOP("CoreTexts", "the image (%1 bytes) does not fit the %2 flash named at byte 30"),
        QT_TRANSLATE_NOOP("CoreTexts", "Not a flash image: %1 bytes are fewer than the 0x17FF0 bytes of its header, "
                                       "equation slots and sound directory."),

        // Preview playback
        QT_TRANSLATE_NOOP("CoreTexts", "Pls select a sound to play"),
        //: %1 is why
        QT_TRANSLATE_NOOP("CoreTexts", "No sound can be played: %1"),
        //: %1 is a sound file, %2 why it cannot be played
        QT_TRANSLATE_NOOP("CoreTexts", "Cannot play %1: %2"),
        //: %1 is a sound file, %2 why it cannot be played
        QT_TRANSLATE_NOOP("CoreTexts", "Cannot play %1 as encoded: %2"),
        QT_TRANSLATE_NOOP("CoreTexts", "the sound server does not answer"),
        QT_TRANSLATE_NOOP("CoreTexts", "no sound output device was found"),
        QT_TRANSLATE_NOOP("CoreTexts", "the sound output device cannot play %1 Hz mono sound"),
        QT_TRANSLATE_NOOP("CoreTexts", "the sound output device cannot be opened"),
        //: %1 is the system's reason
        QT_TRANSLATE_NOOP("CoreTexts", "there is no temporary folder: %1"),
        //: %1 is a folder, %2 the system's reason
        QT_TRANSLATE_NOOP("CoreTexts", "no work folder can be made in %1: %2"),
        QT_TRANSLATE_NOOP("CoreTexts", "no work folder can be made in %1"),
        //: %1 is the codec's library file, %2 why it cannot be loaded
        QT_TRANSLATE_NOOP("CoreTexts", "the speech codec library %1 cannot be loaded: %2"),
        QT_TRANSLATE_NOOP("CoreTexts", "the speech codec library %1 has no decoder"),
        QT_TRANSLATE_NOOP("CoreTexts", "the file cannot be read (%1)"),
        QT_TRANSLATE_NOOP("CoreTexts", "the decoded sound cannot be read (%1)"),
        QT_TRANSLATE_NOOP("CoreTexts", "the speech codec library cannot be loaded"),
        QT_TRANSLATE_NOOP("CoreTexts", "the speech codec library cannot be loaded (%1)"),
        QT_TRANSLATE_NOOP("CoreTexts", "the speech codec cannot encode it"),
        //: %1 is the codec's reason
        QT_TRANSLATE_NOOP("CoreTexts", "the speech codec cannot encode it (%1)"),
        QT_TRANSLATE_NOOP("CoreTexts", "encoding was cancelled"),
        QT_TRANSLATE_NOOP("CoreTexts", "encoding was cancelled (%1)"),
        QT_TRANSLATE_NOOP("CoreTexts", "the speech codec cannot decode it"),
        //: %1 is the codec's reason
        QT_TRANSLATE_NOOP("CoreTexts", "the speech codec cannot decode it (%1)"),

        // Dialogs and other programs
        QT_TRANSLATE_NOOP("CoreTexts", "Pls select a key mode"),
        QT_TRANSLATE_NOOP("CoreTexts", "Pls select a sound mode"),
        QT_TRANSLATE_NOOP("CoreTexts", "Pls select a busy mode"),
        //: %1 is a program or a file
        QT_TRANSLATE_NOOP("CoreTexts", "Could not start \"%1\"."),
        //: %1 is the manual's file
        QT_TRANSLATE_NOOP("CoreTexts", "No web browser could show the manual. It is the file \"%1\": open it in any web browser."),
    };
    return templates;
}

} // namespace vox
