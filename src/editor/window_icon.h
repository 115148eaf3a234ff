#pragma once

#include <QImage>
#include <vector>

// The window icon's images at the sizes title bars and task switchers ask for, decoded
// once per process on the first call, which may come from any thread: start-up decodes
// them beside building the window. Launchers take the larger sizes from the installed
// icon theme, so no more than these are decoded.
const std::vector<QImage>& WindowIconImages();
