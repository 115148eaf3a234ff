#pragma once

#include <memory>
#include <optional>
#include <string>
#include <string_view>

// A folder of the program's own (0700) in the temporary folder, for files that live only
// while work runs. Its name carries the process id that made it, so a later run can tell
// the folders a killed run left behind and remove them. Its contents are removed through
// the folder's own descriptor, so whatever another user renames or links in its place
// is never what gets deleted.
class CTemporaryFolder {
public:
    // Makes prefix-PID-XXXXXX in TemporaryBase(), first removing the prefix's folders of
    // this user whose process is gone.
    explicit CTemporaryFolder(std::string_view prefix);
    // Removes the contents, then the folder when it is still where it was made.
    ~CTemporaryFolder();
    CTemporaryFolder(const CTemporaryFolder&) = delete;
    CTemporaryFolder& operator=(const CTemporaryFolder&) = delete;

    bool IsValid() const;
    // The folder's path (file system bytes); empty when it could not be made.
    const std::string& Path() const;
    // Why it could not be made.
    const std::string& Error() const;
    // The TMPDIR that was passed over because it names no folder one can write into.
    const std::optional<std::string>& PassedOver() const;

    // Where temporary folders go: TMPDIR when it names a folder one can write into, the
    // system's own otherwise (an unusable TMPDIR is set in passedOver, an empty one is as
    // none).
    static std::string TemporaryBase(std::optional<std::string>& passedOver);

private:
    struct State;
    std::unique_ptr<State> m_state;
};
