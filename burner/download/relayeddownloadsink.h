#pragma once

#include "burner/download/downloadsink.h"

#include <functional>

namespace qb {

// A DownloadSink that hands every report on, as one call on another sink, through relay():
// posted to a window, or passed on while a window still listens. The calls carry their values.
class RelayedDownloadSink : public DownloadSink
{
public:
    void progress(std::uint32_t done, std::uint32_t total) override;
    void status(const DownloadStatus &status) override;
    void statusLine(const std::string &text) override;
    void barPosition(int position) override;
    void openAttempt(int attempt, int attempts) override;
    void eraseStarted(bool measured) override;
    void eraseFinished() override;
    void windowTitle(const std::string &text) override;
    void label(const std::string &text) override;

protected:
    virtual void relay(std::function<void(DownloadSink &)> call) = 0;
};

} // namespace qb
