#pragma once

#include <QGridLayout>

#include <vector>

namespace vox {

// The 24 per-key controls labelled "Key 1" to "Key 24", in three columns of eight.
QGridLayout *MakeKeyGrid(const std::vector<QWidget *> &controls);

} // namespace vox
