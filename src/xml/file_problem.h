#pragma once

#include "xml/xml_result.h"

#include <QFileDevice>
#include <QString>

// Why opening or writing a file failed, told from what the file system shows right after
// the failure: Qt's open errors do not say which of these it was.
FileProblem ProblemOpeningToRead(const QString& path);
FileProblem ProblemOpeningToWrite(const QString& path);
FileProblem ProblemWriting(QFileDevice::FileError error);
