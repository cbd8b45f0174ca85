#pragma once

#include "burner/pack/packwriterview.h"

#include <QObject>

#include <functional>

namespace qb {

// Hands the conversions' reports from the worker to a window: each call is posted to the
// thread of `context` and made there on `target`, in order. Never waits for the window; calls
// still queued when `context` goes are dropped.
class PostedPackProgress : public PackProgress
{
public:
    PostedPackProgress(QObject *context, PackProgress &target) : m_context(context), m_target(target) {}

    void statusLine(const std::string &text) override;
    void setBusy(bool busy) override;
    void filesConverted(std::size_t done, std::size_t total) override;

private:
    void post(std::function<void(PackProgress &)> call);

    QObject *m_context;
    PackProgress &m_target;
};

} // namespace qb
