#pragma once

#include "editor/audio/soundencoder.h"

#include <string>

namespace vox {

class MessageSink;

// Encodes one WAV file into the chip's speech format and tells the user what went wrong:
// answers the encoded file's path (inputPath + ".rbf", also after a failed conversion), or ""
// when the codec library cannot be loaded.
std::string EncodeSound(MessageSink &sink, SoundEncoder &encoder, const std::string &inputPath);

// The messages of EncodeSound for a result obtained earlier, so that a compile can encode in
// parallel and report in library order. Answers the same path EncodeSound would.
std::string ReportEncodeResult(MessageSink &sink, const std::string &inputPath, const EncodeResult &result);

} // namespace vox
