#include "xml/file_replace.h"

#include "xml/file_problem.h"

#include <QSaveFile>

namespace {

XMLSaveResult SaveFailure(std::string description, FileProblem problem = FileProblem::Other) {
    return XMLSaveResult{false, std::move(description), problem};
}

} // namespace

XMLSaveResult ReplaceFileWith(const QString& path, std::string_view bytes) {
    if (path.isEmpty()) {
        return SaveFailure("empty file name");
    }
    // QSaveFile writes a temporary file beside the target and renames it over the target
    // only when everything was written; it follows symbolic links to their target.
    QSaveFile file(path);
    if (!file.open(QIODevice::WriteOnly)) {
        return SaveFailure(file.errorString().toStdString(), ProblemOpeningToWrite(path));
    }
    const auto size = static_cast<qint64>(bytes.size());
    // commit() renames even when its own final flush wrote only part of the buffer, so
    // flush first; a short write sets no error either, hence the count.
    if (file.write(bytes.data(), size) != size || !file.flush()) {
        const QString reason = file.errorString();
        const FileProblem problem = ProblemWriting(file.error());
        file.cancelWriting();
        return SaveFailure(reason.isEmpty() ? "could not write the whole file"
                                            : reason.toStdString(),
                           problem);
    }
    if (!file.commit()) {
        return SaveFailure(file.errorString().toStdString(), ProblemWriting(file.error()));
    }
    return XMLSaveResult{true, {}};
}
